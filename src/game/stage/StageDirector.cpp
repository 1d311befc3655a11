/*
 * Moves the camera between two poses and wraps each trip in the same steps: play UI hidden, input
 * blocked, and a callback that lifts the block on arrival. Without a rig the callback runs at
 * once, so the state still ends up right. The two directions announce themselves differently:
 * Focus publishes its change event on arrival, Back as soon as the trip starts.
 */
#include "game/stage/StageDirector.h"

#include "game/progress/GameManager.h"

namespace Velmora::Game {

using namespace Core;

Pose StageDirector::GetOverviewPose() const {
    if (!World::Current().isPlaying && overviewAnchor) return overviewAnchor->WorldPose();
    return _overview;
}

Pose StageDirector::GetCloseupPose() const {
    if (closeupAnchor) return closeupAnchor->WorldPose();
    return (cameraRig ? cameraRig->Object() : Object()).WorldPose();
}

bool StageDirector::Focus() {
    if (GameManager::HasInstance() && !GameManager::SelectedSong()) return false;
    ShowPlayUI(false);
    _isOverview = false;
    SetInputBlocked(true);
    EventBus::Publish(StageFocusStartedEvent{InstrumentId::Harmonica});
    // The trip can outlast this object, so the callback holds a Ref and tests it before touching
    // anything.
    MoveCamera(GetCloseupPose(), [self = Ref(this)] {
        if (!self) return;
        self->ShowPlayUI(true);
        self->SetInputBlocked(false);
        EventBus::Publish(StageFocusChangedEvent{InstrumentId::Harmonica, true});
    });
    return true;
}

void StageDirector::Back() {
    ShowPlayUI(false);
    SetInputBlocked(true);
    MoveCamera(_overview, [self = Ref(this)] {
        if (self) self->SetInputBlocked(false);
    });
    // Set before the event goes out, so a listener that asks IsOverview already gets the new
    // answer.
    _isOverview = true;
    EventBus::Publish(StageFocusChangedEvent{InstrumentId::Guitar, false});
}

void StageDirector::SetInputBlocked(bool blocked) {
    if (inputBlocker) inputBlocker->SetActive(blocked);
}

void StageDirector::Start() {
    ShowPlayUI(false);
    if (overviewAnchor) {
        _overview = overviewAnchor->WorldPose();
    } else if (cameraRig) {
        _overview = cameraRig->Object().WorldPose();
    }
    // Moves the rig onto the anchor; without an anchor, the rig just stays where it is.
    if (cameraRig) cameraRig->SnapTo(_overview);
    _isOverview = true;
    SetInputBlocked(false);
}

void StageDirector::ShowPlayUI(bool shown) {
    if (playUI) playUI->SetActive(shown);
}

void StageDirector::MoveCamera(const Pose& pose, std::function<void()> onArrival) {
    if (cameraRig) {
        cameraRig->MoveTo(pose, moveDuration, std::move(onArrival));
    } else {
        onArrival();
    }
}

}  // namespace Velmora::Game
