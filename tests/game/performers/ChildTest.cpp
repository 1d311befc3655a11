/*
 * Drives the child through focus, notes and recording states and measures the pose that results:
 * the harmonica at the lips or lowered, hands on their grips, arms clear of the body, breath,
 * sway, smile, gaze and blinks. The helpers measure distances between scene nodes, so they test
 * what the rig, the arm solvers and the body do together. Most tests begin with Focus, which
 * brings the harmonica up, and then wait for that to finish. Waits add up within a test, so
 * changing one shifts the checks after it.
 */
#include "Cast.h"
#include "game/performers/FaceExpressionDriver.h"
#include "game/performers/HarmonicaHoldBinder.h"
#include "game/performers/PerformerController.h"

namespace Velmora::Testing {
namespace {

using namespace Instruments::Harmonica;
using Recording::RecordingState;

class ChildTest : public Cast {
protected:
    float GapToLips() const {
        // Measured from the hole the rig is now on, so it is small only if that hole, not just the
        // harmonica, is at the lips.
        return glm::distance(rig.HoleWorldPosition(rig.HoleIndex()),
                             Child("MouthAnchor").Position());
    }
    /// 0 at the lips, 1 fully lowered.
    float Lowering() const { return GapToLips() / glm::length(rig.lowerOffset); }
    float GapToGrip(const std::string& side) const {
        return glm::distance(Child(side + "Hand").Position(),
                             rig.Object().Find(side + "Grip")->Position());
    }
    /// Whether the line from elbow to wrist comes into an egg that holds the trunk or the head.
    bool ForearmCutsBody(const std::string& side) const {
        // Nine samples. 0.125 is exact in binary, so t reaches 1 and the wrist itself is tested.
        for (float t = 0; t <= 1; t += 0.125f) {
            const Vec3 at =
                Lerp(Child(side + "Forearm").Position(), Child(side + "Hand").Position(), t);
            // In the bone's own space the egg leans and turns with the body.
            const Vec3 trunk = Child("Chest").PointToLocal(at) - Vec3(0, 0.07f, 0);
            const Vec3 head = Child("Head").PointToLocal(at) - Vec3(0, 0.2f, 0);
            // Dividing by the half-axes turns the egg into a ball of radius 1: a point 0.1 to the
            // side gives 0.53 and is inside, one 0.2 to the side gives 1.05 and is outside.
            if (glm::length(trunk / Vec3(0.19f, 0.25f, 0.16f)) < 1) return true;
            if (glm::length(head) < 0.26f) return true;
        }
        return false;
    }
    float HeadYaw() const { return ToEuler(Child("Head").LocalRotation()).y; }

    HarmonicaRig& rig = The<HarmonicaRig>();
    PerformerController& performer = The<PerformerController>();
};

TEST_F(ChildTest, EveryHoleComesToTheLipsWithBothHandsOnAndNoArmThroughTheBody) {
    // A failed ASSERT leaves only this lambda. The remaining frames of that hole are skipped, and
    // the test goes on with the next hole.
    const auto holdOnFor = [&](int frames) {
        for (; frames > 0; --frames) {
            Step();
            for (const std::string side : {"Left", "Right"}) {
                ASSERT_LT(GapToGrip(side), 0.001f) << side;
                ASSERT_FALSE(ForearmCutsBody(side)) << side;
            }
        }
    };
    Focus();
    Wait(0.6);
    for (const auto breath : {BreathDirection::Blow, BreathDirection::Draw}) {
        for (int hole = 1; hole <= 12; ++hole) {
            SCOPED_TRACE(hole);
            // The end holes get a long note and a long silence after it, so settling and sinking
            // are watched there too. The others follow each other without a pause.
            const bool atAnEnd = hole == 1 || hole == 12;
            const uint32_t note = Play(hole, breath);
            holdOnFor(atAnEnd ? 150 : 30);
            EXPECT_EQ(rig.HoleIndex(), hole);
            EXPECT_LT(GapToLips(), 0.001f);
            Stop(note);
            holdOnFor(atAnEnd ? 120 : 0);
        }
    }
}

TEST_F(ChildTest, TheHeadTurnsWithTheHoleAndTheRigKeepsToItsRange) {
    // Stops the sway, which would otherwise add to the yaw being measured.
    performer.SetPlaybackSpeed(0);
    Focus();
    // 13 and 0 are pulled back to 12 and 1. The yaw is 1.6 degrees for each hole away from the
    // middle at 6.5: hole 1 gives 5.5 * 1.6 = 8.8, hole 7 gives -0.8.
    for (const auto& [asked, hole, yaw] :
         {std::tuple{13, 12, -8.8f}, {0, 1, 8.8f}, {7, 7, -0.8f}}) {
        performer.SetHole(asked);
        Wait(1);
        EXPECT_EQ(rig.HoleIndex(), hole);
        EXPECT_NEAR(HeadYaw(), yaw, 0.05f);
    }
    for (const int end : {1, 12}) {
        // The computed hole positions must agree with the nodes of the model at both ends.
        const Vec3 modelled = rig.Object().Find("Hole" + std::to_string(end))->Position();
        EXPECT_LT(glm::distance(rig.HoleWorldPosition(end), modelled), 1e-5f);
    }
}

TEST_F(ChildTest, ThePropFollowsOnlyPartOfTheHeadsPitch) {
    SceneObject& mouth = NewObject("Mouth");
    mouth.SetRotation(FromEuler({-20, 30, 10}));
    SceneObject& prop = NewObject("Prop");
    prop.Add<HarmonicaRig>().mouthAnchor = mouth;
    Step();
    // Of the pitch of -20 the prop takes 0.6, which is -12; yaw and roll pass through whole.
    EXPECT_LT(glm::distance(ToEuler(prop.Rotation()), Vec3(-12, 30, 10)), 0.01f);
}

TEST_F(ChildTest, BreathFillsAndEmptiesAndEachNewNoteSnatchesSomeBack) {
    Focus();
    const uint32_t draw = Play(5, BreathDirection::Draw);
    Wait(0.5);
    EXPECT_NEAR(performer.Blend(), 0.9f, 1e-3);
    Wait(1);
    const float raisedMouth = Child("MouthAnchor").Position().y;
    // Play raises the id first, so this sends the draw note's id a second time.
    --lastId;
    Play(5, BreathDirection::Draw);
    EXPECT_EQ(performer.Blend(), 1) << "a repeated start is no new note";

    Core::EventBus::Publish(BreathModeChangedEvent{.Direction = BreathDirection::Blow});
    // No frame has passed since the event, so the drop from 1 comes from the event itself and not
    // from breathing out.
    EXPECT_NEAR(performer.Blend(), 0.7f, 0.1f);
    Wait(1.5);
    Stop(draw);
    Wait(0.5);
    EXPECT_EQ(performer.Blend(), 0) << "the breath is held";
    // The chest sinks as the breath goes out and takes the mouth down with it.
    EXPECT_LT(Child("MouthAnchor").Position().y, raisedMouth - 0.02f);

    // Three starts without a frame between them. Each gives some breath back, but together they
    // must stop at restBlend.
    for (int note = 0; note < 3; ++note) Play(5);
    EXPECT_EQ(performer.Blend(), performer.restBlend);
}

TEST_F(ChildTest, InSilenceTheHarmonicaSinksAndTheSwayHaltsUpright) {
    Focus();
    // Still at the lips after 1.9 s of silence, half way down at 2.4 s, and fully lowered by 6.4
    // s.
    Wait(1.9);
    EXPECT_NEAR(Lowering(), 0, 0.01f);
    Wait(0.5);
    EXPECT_NEAR(Lowering(), 0.5f, 0.04f);
    Wait(4);
    EXPECT_NEAR(Lowering(), 1, 0.01f);
    EXPECT_NEAR(ToEuler(Child("Chest").LocalRotation()).z, 0, 0.05f);

    PlayFor(6, 0.35);
    EXPECT_NEAR(Lowering(), 0, 0.01f);
    EXPECT_GT(std::abs(ToEuler(Child("Chest").LocalRotation()).z), 1);

    // No note is sent here; the playing state alone has to hold the harmonica up.
    Report(RecordingState::Playing);
    Wait(3);
    EXPECT_NEAR(Lowering(), 0, 0.01f) << "playback keeps it at the lips";
}

TEST_F(ChildTest, WithNoTimeToGetReadyTheHarmonicaStartsLowered) {
    // With both times at zero the harmonica has no way up to travel, so one frame after the focus
    // it must already be lowered.
    performer.enterReadySeconds = 0;
    The<HarmonicaHoldBinder>().transitionDur = 0;
    Focus();
    Step();
    EXPECT_NEAR(Lowering(), 1, 0.01f);
}

TEST_F(ChildTest, TheHarmonicaIsCarriedToTheLeftHandAndBackFromWhereverItIs) {
    // Checks every frame, not just the end, so that a jump between two poses shows up as a step of
    // 0.04 or more.
    const auto carryFor = [&](int frames, float handSlack = 0.07f) {
        for (; frames > 0; --frames) {
            const Vec3 before = rig.Object().Position();
            Step();
            ASSERT_LT(glm::distance(rig.Object().Position(), before), 0.04f);
            EXPECT_LT(GapToGrip("Left"), handSlack) << "the harmonica flew out of the hand";
        }
    };
    Step();
    EXPECT_LT(GapToGrip("Left"), 0.001f);
    Focus();
    carryFor(40);
    // The focus goes and returns 15 frames later, with the arms at half weight, so the way back
    // starts from the middle of a movement.
    Focus(false);
    carryFor(15);
    EXPECT_NEAR(The<ArmSolver>().weight, 0.5f, 0.01f);
    Focus();
    carryFor(40, 0.15f);  // the solvers start over from no weight
    EXPECT_LT(GapToLips(), 0.001f);

    Focus(false);
    carryFor(40);
    EXPECT_GT(GapToLips(), 0.2f);
    EXPECT_LT(GapToGrip("Left"), 0.001f);
    // At the end only the left hand still holds the harmonica.
    EXPECT_GT(GapToGrip("Right"), 0.02f);
}

TEST_F(ChildTest, TheSmileTakesTwoSecondsOfUnbrokenPlaying) {
    Focus();
    // A gap of 0.3 s counts as unbroken, giving 1.2 + 0.3 + 1.6 = 3.1 s of playing. A gap of 0.4 s
    // starts the count over, and the 1.6 s after it are too few.
    for (const auto& [gap, smiles] : {std::pair{0.3, true}, {0.4, false}}) {
        PlayFor(3, 1.2);
        Wait(gap);
        PlayFor(4, 1.6);
        EXPECT_NEAR(Shape(Child("Face"), "enjoy"), smiles ? 100 : 0, 2) << gap;
        // Lets the smile fade before the next pair is tried.
        Wait(2);
    }
    Play(4, BreathDirection::Blow, Core::NoteSource::Playback);
    Wait(3);
    EXPECT_GT(Shape(Child("Face"), "enjoy"), 95);
    Focus(false);
    Wait(1.5);
    EXPECT_LT(Shape(Child("Face"), "enjoy"), 1) << "though the note's stop never came";
}

TEST_F(ChildTest, IdleTheFaceTurnsToTheCameraAndPlayingItComesBack) {
    // The eyes then never choose the centre, so a gaze near zero can only come from playing.
    The<FaceExpressionDriver>().gazeCenterChance = 0;
    const auto gaze = [&] {
        float total = 0;
        // The eyes may wander any way, so the four weights are added up.
        for (const char* way : {"up", "down", "left", "right"}) total += Shape(Child("Face"), way);
        return total;
    };
    // As far aside as in front, which asks for a turn of 45 degrees.
    camera.SetPosition({2, 0.8f, -2});
    Wait(3);
    EXPECT_NEAR(HeadYaw(), -45, 5.5f);
    EXPECT_GT(gaze(), 10);

    Focus();
    PlayFor(6, 1.5);
    EXPECT_NEAR(HeadYaw(), 0, 2);
    Wait(0.7);
    EXPECT_LT(gaze(), 1.5f);
    Wait(1);
    EXPECT_GT(gaze(), 10) << "the eyes wander in a silence";
    EXPECT_NEAR(HeadYaw(), 0, 2);
}

TEST_F(ChildTest, BlinksAreQuickAndSometimesDouble) {
    auto& face = The<FaceExpressionDriver>();
    face.blinkIntervalMin = face.blinkIntervalMax = 2;
    for (const auto& [doubleChance, blinks] : {std::pair{0.f, 1}, {1.f, 2}}) {
        face.doubleBlinkChance = doubleChance;
        // Restarting begins a new interval, so each pass sees its blinks from the start.
        face.SetEnabled(false);
        face.SetEnabled(true);
        int shutFrames = 0;
        for (int frame = 0; frame < 200; ++frame) {
            Step();
            shutFrames += Shape(Child("Face"), "close") > 0;
        }
        // A blink shuts the eyes for 10 frames, a double one for 20 in all.
        EXPECT_EQ(shutFrames, 10 * blinks);
    }
}

}  // namespace
}  // namespace Velmora::Testing
