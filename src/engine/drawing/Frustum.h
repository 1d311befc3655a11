#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace Velmora {

/// The part of the world that a view takes in.
struct Frustum {
    /// Left, right, bottom, top, near, far: a unit normal that points inward, and a distance.
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& worldToClip);

    /// Never false for a box that is partly inside.
    bool Touches(const Bounds& box) const;
};

}  // namespace Velmora
