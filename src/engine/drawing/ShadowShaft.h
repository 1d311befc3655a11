#pragma once

#include "engine/base/Geometry.h"

namespace Velmora {

/// Where a shadow of what moves may fall. In the sun's clip space it stays within a shaft that is
/// the patch of the shadow map that the moving casters were drawn into, across, and runs from the
/// nearest of them on, away from the sun.
class ShadowShaft {
public:
    /// The least and most, in a camera's clip space, of what the shaft may cover.
    struct Covered {
        Vec2 low{1}, high{-1};
    };

    /// `patch` is in the sun's clip space, which `worldToSun` takes the world to; `worldToCamera`
    /// takes it to the camera's.
    ShadowShaft(const Bounds& patch, const Mat4& worldToSun, const Mat4& worldToCamera);

    /// Whether the shaft holds any of `box`, a box in the world. What the camera sees of that part
    /// is added to `covered`.
    bool Reaches(const Bounds& box, Covered& covered) const;

private:
    void Include(Vec3 inSun, Covered& covered) const;

    Bounds _patch;
    Mat4 _toSun, _fromSun, _sunToCamera;
};

}  // namespace Velmora
