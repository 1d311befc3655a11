#pragma once

#include <map>

#include "game/environment/EnvironmentChangedEvent.h"
#include "game/services/StageEvents.h"
#include "game/stage/CameraRig.h"

namespace Velmora {
struct Pointer;
}

namespace Velmora::Game {

/// Lets the player look around a little in the overview: drag to orbit, pinch or scroll to zoom.
/// Its own `OrbitRanges` count unless the environment's profile overrides them.
class OverviewCameraController final : public Component, public OrbitRanges, public IRangeGizmos {
public:
    Ref<CameraRig> cameraRig;        ///< the one on this object, when left empty
    float rotateSensitivity = 0.1f;  ///< degrees a pixel
    float scrollZoomStep = 1.12f;    ///< factor a notch
    float smoothing = 12;            ///< per second; 0 or less for none

    void DrawRangeGizmos(Gizmos& gizmos) const override;

private:
    /// Away from the overview pose: two angles, and a multiple of the distance to the pivot.
    struct Offsets {
        float yaw = 0, pitch = 0, zoom = 1;
    };
    /// The mouse button or a finger, from its press to its release.
    struct TouchState {
        bool OverUi = false;
        Vec2 StartPos{0};
        bool Dragging = false;
    };

    void Awake() override;
    void OnEnable() override;
    void Start() override { _fallback = Object().WorldPose(); }
    void LateUpdate() override;
    void OnDrawGizmos(Gizmos& gizmos) override { DrawRangeGizmos(gizmos); }

    void OnFocusStarted(const StageFocusStartedEvent&) { JumpTo({}); }
    void OnEnvironmentChanged(const EnvironmentChangedEvent&) { JumpTo(Limited(_target)); }
    void JumpTo(Offsets offsets);

    void ReadMouse();
    void ReadTouches();
    void Drag(const Pointer& pointer, TouchState& state);
    void Pinch(const Pointer& a, const Pointer& b);
    void AddRotation(Vec2 pixels);

    const OrbitRanges& Ranges() const;
    Offsets Limited(Offsets offsets) const;
    Pose BasePose() const;
    Vec3 Pivot(const Pose& base) const;
    Pose Compose(const Pose& base, Offsets offsets) const;

    Offsets _target;
    Offsets _current;
    Pose _fallback;
    std::map<int, TouchState> _touchStates;  ///< by pointer id, the mouse's included
};

}  // namespace Velmora::Game
