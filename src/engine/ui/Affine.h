#pragma once

#include <glm/common.hpp>
#include <optional>

#include "engine/base/Geometry.h"

namespace Velmora {

/// Maps one plane onto another.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    /// What a pose does within the xy plane.
    static Affine Flatten(Vec3 position, Quat rotation, Vec3 scale) {
        if (rotation == NoRotation) return {{scale.x, 0}, {0, scale.y}, position};
        return {rotation * Axis::Right * scale.x, rotation * Axis::Up * scale.y, position};
    }
    static Affine ScaleAbout(Vec2 center, float scale) {
        return {{scale, 0}, {0, scale}, center * (1 - scale)};
    }

    Vec2 operator()(Vec2 point) const { return origin + x * point.x + y * point.y; }
    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y,
                (*this)(inner.origin)};
    }

    /// The point that maps to `point`; nothing when the plane has collapsed.
    std::optional<Vec2> Unmap(Vec2 point) const {
        const float area = x.x * y.y - x.y * y.x;
        if (area == 0) return std::nullopt;
        const Vec2 d = point - origin;
        return Vec2(d.x * y.y - d.y * y.x, x.x * d.y - x.y * d.x) / area;
    }

    /// The rectangle around the mapped corners.
    Rect Around(const Rect& rect) const {
        const Vec2 center = (*this)(rect.Center());
        const Vec2 half = (glm::abs(x * rect.Width()) + glm::abs(y * rect.Height())) * 0.5f;
        return {center - half, center + half};
    }
};

}  // namespace Velmora
