#pragma once

#include "engine/scene/Scene.h"

namespace Velmora {

/// How far the overview camera may move. Angles are degrees and distances metres.
struct OrbitRanges {
    float pivotDistance = 8;       ///< straight ahead of the overview pose, at the performers
    float maxYaw = 14;             ///< to either side
    float maxPitchUp = 8;          ///< above the overview pose
    float maxPitchDown = 3;        ///< below it
    float minZoomScale = 0.55f;    ///< multiples of the overview distance
    float maxZoomScale = 1.35f;    ///< above 1 is farther
    bool clampMinHeight = true;    ///< keeps the camera at `minCameraHeight` or above
    float minCameraHeight = 0.3f;  ///< in the world: about the ground plus 0.2
};

/// The camera controller that can show the ranges in force.
class IRangeGizmos {
public:
    virtual void DrawRangeGizmos(Gizmos& gizmos) const = 0;

protected:
    ~IRangeGizmos() = default;
};

/// An environment's own camera settings. Each group counts only when its flag is set.
class EnvironmentCameraProfile final : public Component, public OrbitRanges {
public:
    bool overrideMovement = false;  ///< the `OrbitRanges`

    bool overrideFocus = false;      ///< the three below
    Vec3 focusTargetOffset{0};       ///< metres in world space, added to the focus target
    float defocusAmount = 0.35f;     ///< 0 to 1, of the focus distance
    float breathingStrength = 1.2f;  ///< degrees of view, when focused at half the distance

    /// The one enabled most recently, if it still is.
    static EnvironmentCameraProfile* Active();
    /// The first on an active object of a loaded scene.
    static EnvironmentCameraProfile* FindIn(const Scene* scene);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDrawGizmos(Gizmos& gizmos) override;
};

}  // namespace Velmora
