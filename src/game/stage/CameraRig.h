#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace Velmora::Game {

/// Carries the camera that shares its object. A new move or a snap cancels the running move, whose
/// completion is then never called.
class CameraRig final : public Component {
public:
    void SnapTo(const Pose& pose);
    /// Eases there in real time. With no duration it arrives, and completes, before returning.
    void MoveTo(const Pose& pose, float duration, std::function<void()> onComplete = {});
    bool IsMoving() const { return IsRunning(_running); }

private:
    Routine Move(Pose to, float duration, std::function<void()> onComplete);

    RoutineHandle _running = RoutineHandle::None;
};

}  // namespace Velmora::Game
