/*
 * Moves its object by at most one routine at a time, whose handle is `_running`; each request
 * stops the old routine before it sets a pose or starts another.
 */
#include "game/stage/CameraRig.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

namespace Velmora::Game {

void CameraRig::SnapTo(const Pose& pose) {
    StopRoutine(_running);
    Object().SetWorldPose(pose);
}

void CameraRig::MoveTo(const Pose& pose, float duration, std::function<void()> onComplete) {
    if (duration > 0) {
        StopRoutine(_running);
        _running = StartRoutine(Move(pose, duration, std::move(onComplete)));
        return;
    }
    SnapTo(pose);
    if (onComplete) onComplete();
}

Routine CameraRig::Move(Pose to, float duration, std::function<void()> onComplete) {
    const Pose from = Object().WorldPose();
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::Delta();
        Object().SetWorldPose(Blend(from, to, SmoothStep(elapsed / duration)));
        co_await NextFrame();
    }
    Object().SetWorldPose(to);
    // Cleared before the callback, which may start the next move: clearing afterwards would lose
    // that move's handle.
    _running = RoutineHandle::None;
    if (onComplete) onComplete();
}

}  // namespace Velmora::Game
