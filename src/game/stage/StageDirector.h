#pragma once

#include "game/core/MonoSingleton.h"
#include "game/services/StageEvents.h"
#include "game/stage/CameraRig.h"

namespace Velmora::Game {

/// Switches between the overview and the close-up on the harmonica, and announces each switch.
/// Every reference is optional.
class StageDirector final : public Core::MonoSingleton<StageDirector> {
public:
    Ref<CameraRig> cameraRig;
    Ref<SceneObject> overviewAnchor;  ///< without one, the overview is where the rig starts
    Ref<SceneObject> closeupAnchor;
    Ref<SceneObject> playUI;        ///< shown only in the close-up
    float moveDuration = 0.6f;      ///< seconds
    Ref<SceneObject> inputBlocker;  ///< shown while the camera travels

    /// Also on the way back to it; not on the way out of it.
    bool IsOverview() const { return _isOverview; }
    SceneObject* OverviewAnchor() const { return overviewAnchor; }
    /// As captured when this started; in an editor's preview, the anchor's live pose.
    Pose GetOverviewPose() const;
    Pose GetCloseupPose() const;

    /// False, and nothing happens, while no song is selected.
    bool Focus();
    void Back();
    void SetInputBlocked(bool blocked);

private:
    /// Early, so that the overview pose is there when others start.
    int ExecutionOrder() const override { return -20; }
    void Start() override;

    void ShowPlayUI(bool shown);
    void MoveCamera(const Pose& pose, std::function<void()> onArrival);

    Pose _overview;
    bool _isOverview = true;
};

}  // namespace Velmora::Game
