#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/geometric.hpp>

#include "engine/base/Math.h"

// Axes are left-handed: x right, y up, z forward. Angles are degrees.
namespace Velmora {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
}  // namespace Axis

inline const Quat NoRotation{1, 0, 0, 0};

struct Pose {
    Vec3 position{0};
    Quat rotation = NoRotation;
};

/// The unit vector, or zero for a vector no longer than 1e-5.
Vec3 Normalized(Vec3 v);
Vec2 MoveTowards(Vec2 value, Vec2 target, float step);

/// A zero axis gives no rotation.
Quat AngleAxis(float degrees, Vec3 axis);
/// Applies z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, each angle in -180..180.
Vec3 ToEuler(Quat rotation);
/// Turns +z to `forward`, with +y as near to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
/// The short way round; `t` is clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);
Pose Blend(const Pose& from, const Pose& to, float t);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation = NoRotation, Vec3 scale = Vec3(1));
Mat4 Inverse(const Mat4& matrix);
Vec3 TransformPoint(const Mat4& matrix, Vec3 point);
Vec3 TransformVector(const Mat4& matrix, Vec3 vector);

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    static Bounds Around(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    void Include(Vec3 point);
    void Include(const Bounds& other);
    Bounds Padded(float margin) const { return {min - margin, max + margin}; }
    /// The box around this one's transformed corners.
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace Velmora
