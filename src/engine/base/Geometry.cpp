/*
 * Vector, rotation, matrix and box helpers for the left-handed axes. Directions pass through
 * `Normalized`, whose exact zero result lets the rotation builders detect a missing direction by
 * plain comparison. Rotations are expected to be unit quaternions.
 */
#include "engine/base/Geometry.h"

#include <glm/gtc/quaternion.hpp>

namespace Velmora {
namespace {

// Crossing with an axis nearly parallel to `unit` would give almost nothing, so steep vectors use
// forward instead of up.
Vec3 AnyPerpendicular(Vec3 unit) {
    return Normalized(glm::cross(std::abs(unit.y) < 0.9f ? Axis::Up : Axis::Forward, unit));
}

}  // namespace

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

Vec2 MoveTowards(Vec2 value, Vec2 target, float step) {
    const float distance = glm::distance(value, target);
    // The test for zero distance prevents a division by zero when `step` is negative.
    return distance <= step || distance == 0 ? target : value + (target - value) / distance * step;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? NoRotation : glm::angleAxis(Radians(degrees), axis);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) *
           AngleAxis(degrees.z, Axis::Forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, where `asin` would return NaN.
    const float pitch = Degrees(std::asin(Clamp(-m[2].y, -1.0f, 1.0f)));
    // Looking straight up or down, yaw and roll turn about the same axis: yaw takes it all.
    if (std::abs(m[2].y) > 0.999999f) return {pitch, Degrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, Degrees(std::atan2(m[2].x, m[2].z)), Degrees(std::atan2(m[0].y, m[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return NoRotation;
    Vec3 right = Normalized(glm::cross(up, forward));
    // Happens when `forward` is parallel to `up` or `up` is zero.
    if (right == Vec3(0)) right = AnyPerpendicular(forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // Opposite directions have no single shortest turn, and the formula below would normalize a
    // quaternion near zero.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
    // Normalizing turns 1 + cosine and the cross product into the cosine and sine of half the
    // angle. If either direction is zero, this gives no rotation.
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

Quat Inverse(Quat rotation) {
    // The conjugate equals the inverse only for a unit quaternion.
    return glm::conjugate(rotation);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Pose Blend(const Pose& from, const Pose& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation applies the scale along the object's own axes, before it
    // turns.
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0),
            Vec4(position, 1)};
}

Mat4 Inverse(const Mat4& matrix) {
    return glm::inverse(matrix);
}

Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}

Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    // The 0 in w leaves out the matrix's translation.
    return matrix * Vec4(vector, 0);
}

// A default box is the point at the origin, which stays inside however much is included. Start
// from a first point to avoid that.
void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
    Include(other.min);
    Include(other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 size = Size();
    // Absolute columns add up each axis's reach without visiting eight corners. A box of size (2,
    // 4, 6) turned 90 degrees about z becomes (4, 2, 6).
    return Around(TransformPoint(matrix, Center()), glm::abs(Vec3(matrix[0])) * size.x +
                                                        glm::abs(Vec3(matrix[1])) * size.y +
                                                        glm::abs(Vec3(matrix[2])) * size.z);
}

}  // namespace Velmora
