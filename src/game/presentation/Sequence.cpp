/*
 * Supplies the timed steps and the reversible changes that the directors build on. Fade and Hold
 * are both a Ramp, and Present chains them, so their time advances by Step. The three holder
 * classes remember what they altered until Restore or Release undoes it.
 */
#include "game/presentation/Sequence.h"

#include "engine/scene/World.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/services/TutorialGates.h"
#include "game/stage/OverviewCameraController.h"

namespace Velmora::Game::Sequence {

float Step() {
    // One long frame moves a fade on by no more than the cap, instead of skipping most of it.
    return std::min(Time::Delta(), MaxStepSeconds);
}

Routine Ramp(float seconds, std::function<void(float)> apply) {
    // Over 2 seconds in steps of 0.5 the shares are 0, 0.25, 0.5, 0.75 and the closing 1. With 0
    // seconds or less only the 1 is applied, and nothing is divided by zero.
    for (float t = 0; t < seconds; t += Step()) {
        apply(t / seconds);
        co_await NextFrame();
    }
    apply(1);
}

Routine Fade(Ref<CanvasGroup> group, float from, float to, float seconds) {
    // A missing group takes no time. One that goes away halfway is skipped, though the ramp runs
    // on.
    return Ramp(group ? seconds : 0, [=](float share) {
        if (group) group->alpha = share < 1 ? Lerp(from, to, share) : to;
    });
}

Routine Hold(float seconds) {
    return Ramp(seconds, [](float) {});
}

Routine Present(Ref<CanvasGroup> group, float fadeInSeconds, float holdSeconds,
                float fadeOutSeconds) {
    if (!group) co_return;
    group->alpha = 0;
    group->Object().SetActive(true);
    co_await Fade(group, 0, 1, fadeInSeconds);
    co_await Hold(holdSeconds);
    co_await Fade(group, 1, 0, fadeOutSeconds);
    if (group) group->Object().SetActive(false);
}

Routine WaitForTutorial() {
    for (;;) {
        // Looked up anew each frame, so no pointer is kept across the wait.
        const auto* tutorial = FindFirst<Tutorial::ITutorialGates>();
        if (!tutorial || !tutorial->IsShowing()) co_return;
        co_await NextFrame();
    }
}

Routine VisitEnvironment(int index) {
    const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance();
    if (!switcher || index < 0 || index == switcher->CurrentIndex()) co_return;
    switcher->Switch(index);
    while (switcher && switcher->IsSwitching()) co_await NextFrame();
}

void HiddenObjects::Hide(SceneObject* object) {
    if (!object) return;
    // An object that was already inactive is noted as such and stays so on Restore, which returns
    // only those it made active again.
    _hidden.emplace_back(object, object->ActiveSelf());
    object->SetActive(false);
}

std::vector<SceneObject*> HiddenObjects::Restore() {
    std::vector<SceneObject*> shown;
    for (const auto& [object, wasActive] : std::exchange(_hidden, {})) {
        if (!object) continue;
        object->SetActive(wasActive);
        if (wasActive) shown.push_back(object);
    }
    return shown;
}

void GestureLock::Lock() {
    _cameraGestures = FindFirst<OverviewCameraController>();
    if (!_cameraGestures) return;
    // Needs a Release before the next Lock, or the value saved would be the false set below.
    _cameraGesturesWasEnabled = _cameraGestures->Enabled();
    _cameraGestures->SetEnabled(false);
}

void GestureLock::Release() {
    if (_cameraGestures) _cameraGestures->SetEnabled(_cameraGesturesWasEnabled);
    _cameraGestures = nullptr;
}

void AmbienceDuck::Duck() {
    _ambient = FindFirst<Audio::AmbientPlayer>();
    if (_ambient) _ambient->SetDucked(true);
}

void AmbienceDuck::Release() {
    if (_ambient) _ambient->SetDucked(false);
    _ambient = nullptr;
}

}  // namespace Velmora::Game::Sequence
