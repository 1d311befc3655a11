/*
 * Follows StageDirector as it moves the camera between overview and close-up, by summing up
 * position and flags in one short text. Focus needs a selected song and blocks input until the
 * camera arrives, and Back does the same in the other direction. The two event logs tell setting
 * out apart from arriving. The last test adds the back button while a take is being recorded.
 */
#include "game/stage/StageDirector.h"

#include "game/stage/BackButton.h"
#include "support/BareStudio.h"

using namespace Velmora;
using namespace Velmora::Game;
using namespace Velmora::Testing;

namespace {

/// The overview is at x = 10 and the close-up at x = 20.
class StageFocus : public BareStudio {
protected:
    StageFocus() {
        camera.SetPosition({10, 0, 0});
        stage.cameraRig = camera.Add<CameraRig>();
        stage.closeupAnchor = NewObject("Close-up");
        stage.closeupAnchor->SetPosition({20, 0, 0});
        stage.playUI = NewObject("Play");
        stage.inputBlocker = NewObject("Blocker");
        // The first step comes after the rig, anchor and interface objects are assigned, so the
        // stage starts with all of them.
        Step();
    }

    std::string Seen() const {
        return fmt::format("{:.1f}{}{}{}", camera.Position().x,
                           stage.IsOverview() ? " overview" : "",
                           stage.playUI->ActiveSelf() ? " playable" : "",
                           stage.inputBlocker->ActiveSelf() ? " blocked" : "");
    }

    SceneObject& camera = NewObject("Camera");
    StageDirector& stage = NewObject("Stage").Add<StageDirector>();
    EventLog<StageFocusStartedEvent> started;
    EventLog<StageFocusChangedEvent> changed;
};

TEST_F(StageFocus, TravelsInAndOutWithInputBlockedOnTheWay) {
    EXPECT_FALSE(stage.Focus()) << "no song yet";
    EXPECT_EQ(Seen(), "10.0 overview");

    Select();
    EXPECT_TRUE(stage.Focus());
    // Finds the camera halfway between 10 and 20, with the arrival not yet announced.
    Wait(0.3 - 1.0 / 60);
    EXPECT_EQ(Seen(), "15.0 blocked");
    EXPECT_TRUE(changed.empty());
    Wait(0.4);
    EXPECT_EQ(Seen(), "20.0 playable");

    stage.Back();
    // The stage counts as overview as soon as Back is called, while the camera is still at 20. The
    // change is announced here too, not at the end of the journey.
    EXPECT_EQ(Seen(), "20.0 overview blocked");
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_TRUE(changed[0].Focused && !changed[1].Focused);
    Wait(0.7);
    EXPECT_EQ(Seen(), "10.0 overview");
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(StageFocus, TurningBackOnTheWayInNeverArrives) {
    Select();
    stage.Focus();
    Wait(0.3);
    stage.Back();
    Wait(0.5);
    // Still travelling after 0.5 s, although the camera had covered just part of the way in.
    EXPECT_TRUE(stage.inputBlocker->ActiveSelf());
    Wait(0.2);
    EXPECT_EQ(Seen(), "10.0 overview");
    // The arrival was cancelled, so there is no event with Focused set before this one.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_FALSE(changed[0].Focused);
}

TEST_F(StageFocus, TheBackButtonKeepsTheTakeThatItInterrupts) {
    Select();
    // With no duration the journey ends inside the call, so no steps are needed before looking.
    stage.moveDuration = 0;
    stage.Focus();
    EXPECT_EQ(Seen(), "20.0 playable");
    session.BeginTake(Harmonica, 0);
    Play(3, 4);

    auto& back = NewObject("Back").Add<BackButton>();
    back.OnPointerClick({});
    // The second click comes when the stage is already back in the overview, and must neither save
    // the take again nor announce another change.
    back.OnPointerClick({});
    EXPECT_EQ(Saved().Notes.size(), 1u);
    EXPECT_EQ(Seen(), "10.0 overview");
    EXPECT_EQ(changed.size(), 2u);
}

}  // namespace
