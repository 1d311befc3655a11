/*
 * Drives the small static services of the game with hand-published events and plain components in
 * a bare world, without any screens. The tests check what the services answer and also when they
 * change: how many change events go out, whether a setting is stored before listeners run, and
 * which tutorial's restrictions hold.
 */
#include <gmock/gmock.h>

#include "engine/platform/Preferences.h"
#include "game/services/ChartNoteStyle.h"
#include "game/services/PerformanceMode.h"
#include "game/services/RecordingEvents.h"
#include "game/services/StageEvents.h"
#include "game/services/TutorialGates.h"
#include "support/BareWorld.h"
#include "support/EventLog.h"

using namespace Velmora;
using namespace Velmora::Core;
using namespace Velmora::Game;
using namespace Velmora::Recording;
using namespace Velmora::Testing;
using namespace Velmora::Tutorial;

namespace {

using Services = BareWorld;

TEST_F(Services, PerformersAreBusyInTheCloseUpAndDuringAudiblePlayback) {
    PerformanceMode::Init();
    EventLog<PerformanceModeChangedEvent> changes;

    EventBus::Publish(RecordingStateChangedEvent{RecordingState::Playing});
    // Playing alone does not make the performers busy; the playback must also be marked audible.
    EXPECT_TRUE(PerformanceMode::IsIdle());
    PerformanceMode::SetPlaybackAudible(true);
    EXPECT_FALSE(PerformanceMode::IsIdle());
    EventBus::Publish(RecordingStateChangedEvent{RecordingState::Paused});
    EventBus::Publish(RecordingStateChangedEvent{RecordingState::Playing});
    // The audible mark does not outlast the pause, so resumed playback counts as silent until it
    // is set again.
    EXPECT_TRUE(PerformanceMode::IsIdle());

    EventBus::Publish(StageFocusStartedEvent{});
    EXPECT_FALSE(PerformanceMode::IsIdle());
    EventBus::Publish(StageFocusChangedEvent{.Focused = true});
    EventBus::Publish(StageFocusChangedEvent{.Focused = false});
    EXPECT_TRUE(PerformanceMode::IsIdle());
    // Busy and idle alternate twice: audible, paused, focus started, focus ended. Focused = true
    // adds no event because the start had already made them busy.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(Services, TheNoteStyleIsStoredBeforeItsListenersHear) {
    using namespace Score;
    // A stored 2 is neither off nor on; it reads as off, since the first toggle gives true.
    Preferences::SetInt("Tolvane.Chart.HollowBlow", 2);
    std::vector<bool> heard;
    ChartNoteStyle::Changed().Add(NewObject("Listener"),
                                  [&] { heard.push_back(ChartNoteStyle::HollowBlow()); });
    ChartNoteStyle::Toggle();
    ChartNoteStyle::Toggle();
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
}

// Gives the strictest answer at every gate, so each one that consults it adds one to the sum
// below.
class StrictTutorial final : public Component, public ITutorialGates {
    void OnEnable() override { TutorialGates::Activate(*this, *this); }
    bool IsShowing() const override { return true; }
    bool IsInputRestricted() const override { return true; }
    bool AllowsUiInteraction(const SceneObject*) const override { return false; }
    bool HoldsTransport() const override { return true; }
    bool RequiresFullPlayback() const override { return true; }
    bool IsPlaybackProtected() const override { return true; }
};

TEST_F(Services, OnlyTheTutorialEnabledLastRestrictsAnything) {
    const auto restrictions = [] {
        using namespace TutorialGates;
        // AllowsUiInteraction is negated because it grants where the others restrict. Five means
        // that all gates hold, zero that none does.
        return IsInputRestricted() + !AllowsUiInteraction(nullptr) + HoldsTransport() +
               RequiresFullPlayback() + IsPlaybackProtected();
    };
    auto& first = NewObject("First").Add<StrictTutorial>();
    auto& second = NewObject("Second").Add<StrictTutorial>();
    // Disabling the earlier tutorial must not lift the gates that the later one has taken over.
    first.SetEnabled(false);
    EXPECT_EQ(restrictions(), 5);
    second.Object().SetActive(false);
    EXPECT_EQ(restrictions(), 0);
}

}  // namespace
