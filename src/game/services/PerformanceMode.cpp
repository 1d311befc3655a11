/*
 * Derives one idle flag from the stage's focus, the session's state and whether playback is
 * audible, and publishes an event when it changes. Each input is stored first and then `Recompute`
 * runs.
 */
#include "game/services/PerformanceMode.h"

#include "engine/base/PerRun.h"
#include "game/services/RecordingEvents.h"
#include "game/services/StageEvents.h"

namespace Velmora::Game::PerformanceMode {
namespace {

using Core::EventBus;
using Recording::RecordingState;

struct Mode {
    bool focused = false;
    RecordingState state = RecordingState::Idle;
    bool playbackAudible = false;
    bool idle = true;
};
PerRun<Mode> mode;

void Recompute() {
    const bool idle = !mode->focused && !(IsPlayback() && mode->playbackAudible);
    // Repeated reports end here. The flag is stored before publishing, so a listener that calls
    // `IsIdle` gets the new value.
    if (idle == mode->idle) return;
    mode->idle = idle;
    EventBus::Publish(PerformanceModeChangedEvent{idle});
}

void OnFocusStarted(const StageFocusStartedEvent&) {
    mode->focused = true;
    Recompute();
}

void OnFocusChanged(const StageFocusChangedEvent& e) {
    mode->focused = e.Focused;
    Recompute();
}

void OnState(const Recording::RecordingStateChangedEvent& e) {
    mode->state = e.State;
    // Audibility ends with playback; otherwise the next playback would count as audible before
    // anyone had said so.
    if (!IsPlayback()) mode->playbackAudible = false;
    Recompute();
}

}  // namespace

void Init() {
    *mode = {};
    EventBus::Subscribe(&OnFocusStarted);
    EventBus::Subscribe(&OnFocusChanged);
    EventBus::Subscribe(&OnState);
}

bool IsIdle() {
    return mode->idle;
}

bool IsPlayback() {
    return mode->state == RecordingState::Playing;
}

void SetPlaybackAudible(bool audible) {
    mode->playbackAudible = audible;
    Recompute();
}

}  // namespace Velmora::Game::PerformanceMode
