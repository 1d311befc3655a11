#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/stage/AmbientPlayer.h"

/// The steps that the opening, the titles and the credits are told in. They run on real time, but
/// a long frame moves them on by no more than `MaxStepSeconds`, so a stall skips nothing.
namespace Velmora::Game::Sequence {

inline constexpr float MaxStepSeconds = 0.1f;

float Step();

/// Calls `apply` with a share that rises from 0, on this frame, to 1. No seconds take no frame.
Routine Ramp(float seconds, std::function<void(float)> apply);
/// Nothing without a group.
Routine Fade(Ref<CanvasGroup> group, float from, float to, float seconds);
Routine Hold(float seconds);
/// Shows the group, fades it in, holds it, fades it out and hides it.
Routine Present(Ref<CanvasGroup> group, float fadeInSeconds, float holdSeconds,
                float fadeOutSeconds);

/// Until no tutorial page or help is on screen.
Routine WaitForTutorial();
/// Until the environment of that index stands. Nothing when it is negative or already current.
Routine VisitEnvironment(int index);

/// Objects put out of sight, each to get its own active flag back.
class HiddenObjects {
public:
    void Hide(SceneObject* object);
    /// Returns those that are active again.
    std::vector<SceneObject*> Restore();

private:
    std::vector<std::pair<Ref<SceneObject>, bool>> _hidden;
};

/// Keeps the player from orbiting the camera.
class GestureLock {
public:
    void Lock();
    void Release();

private:
    Ref<Component> _cameraGestures;
    bool _cameraGesturesWasEnabled = false;
};

/// Keeps the ambience silent.
class AmbienceDuck {
public:
    void Duck();
    void Release();

private:
    Ref<Audio::AmbientPlayer> _ambient;
};

}  // namespace Velmora::Game::Sequence
