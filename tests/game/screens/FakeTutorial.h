/*
 * Registers itself as the active tutorial gates when enabled, so that game code asks it. Two
 * public flags steer the answers that vary, and they are read on each call, so a test may change
 * them at any time.
 */
#pragma once

#include "game/services/RecordingServices.h"
#include "game/services/TutorialGates.h"

namespace Velmora::Testing {

/// Answers the game's questions as the test tells it to.
class FakeTutorial final : public Component, public Tutorial::ITutorialGates {
public:
    bool restricts = false;
    bool listens = false;  ///< waits for a whole playback

    bool IsShowing() const override { return false; }
    bool IsInputRestricted() const override { return restricts; }
    bool AllowsUiInteraction(const SceneObject*) const override { return !restricts; }
    bool HoldsTransport() const override { return false; }
    bool RequiresFullPlayback() const override { return listens; }
    bool IsPlaybackProtected() const override {
        using namespace Recording;
        // Protection covers running and paused playback but not the idle state, so Play can still
        // be tapped to begin.
        return listens && (RecordingServices::Is(RecordingState::Playing) ||
                           RecordingServices::Is(RecordingState::Paused));
    }

private:
    void OnEnable() override { Tutorial::TutorialGates::Activate(*this, *this); }
};

}  // namespace Velmora::Testing
