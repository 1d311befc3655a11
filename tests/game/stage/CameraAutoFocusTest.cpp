/*
 * Steps a small world by hundredths of a second and reads the focus distance that CameraAutoFocus
 * writes into the volume's profile. The target stands 3 metres away, so Run can report how far the
 * focus strayed from it. The component begins with an opening hunt, and tests of later behaviour
 * skip that first. Stage, recording and transport events then set off kicks and drifts, while
 * environment events make it look for its volume and profile again.
 */
#include "game/stage/CameraAutoFocus.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "support/BareWorld.h"

namespace Velmora::Game {
namespace {

using Core::EventBus;

Volume& AddFocusVolume() {
    Volume& volume = NewObject("Volume").Add<Volume>();
    volume.sharedProfile = std::make_shared<VolumeProfile>();
    volume.sharedProfile->depthOfField = DepthOfField{.active = false};
    return volume;
}

class AutoFocus : public Testing::BareWorld {
protected:
    AutoFocus() {
        // The offset lifts the aim to (0, 0, 3), exactly 3 metres in front of a camera at the
        // origin.
        child.SetPosition({0, -1, 3});
        focus.SetTarget(&child, {0, 1, 0});
    }

    float Distance() { return volume->Profile().depthOfField->focusDistance; }
    /// Returns the furthest that the focus was from 3 metres meanwhile.
    float Run(double seconds) {
        float error = 0;
        // Rounding matters: 0.57 * 100 comes out just below 57 in floating point, and cutting it
        // off would lose a step.
        for (int i = 0; i < RoundToInt(seconds * 100); ++i) {
            world.Step(0.01);
            error = std::max(error, std::abs(Distance() - 3));
        }
        return error;
    }
    void SkipTheHunt() {
        Run(0.01);
        focus.SkipOpeningFocus();
        Run(0.01);
    }

    // Held by Ref because one test destroys the volume and puts another in its place.
    Ref<Volume> volume = AddFocusVolume();
    SceneObject& child = NewObject("Child");
    Camera& camera = NewObject("Camera").Add<Camera>();
    CameraAutoFocus& focus = camera.Object().Add<CameraAutoFocus>();
};

TEST_F(AutoFocus, HuntsShortThenLongThenLocks) {
    struct Moment {
        double after;
        float distance;
    };
    // The times add up, so the checks fall at 0.55, 1.12, 1.64, 2.45, 2.97 and 3.49 s. The
    // distances go from about half of the 3 metres to 1.25 times it, then close in.
    for (const Moment moment : {Moment{0.55, 1.455f},
                                {0.57, 1.65f},
                                {0.52, 1.65f},
                                {0.81, 3.75f},
                                {0.52, 3.75f},
                                {0.52, 3.378f}}) {
        // Outside the hunt this event kicks the focus; here it must neither disturb the hunt nor
        // be saved up for afterwards.
        EventBus::Publish(StageFocusStartedEvent{});
        Run(moment.after);
        EXPECT_NEAR(Distance(), moment.distance, 0.005f);
        EXPECT_TRUE(focus.IsOpeningHunting());
    }
    Run(0.53);
    EXPECT_FALSE(focus.IsOpeningHunting());
    EXPECT_EQ(Run(2), 0) << "a kick during the hunt must be dropped";
    // The component switches the effect on in the volume's own profile and leaves the shared one
    // as it was.
    EXPECT_TRUE(volume->Profile().depthOfField->active);
    EXPECT_FALSE(volume->sharedProfile->depthOfField->active);
}

TEST_F(AutoFocus, SkippingIsSharpAtOnceAndLaterMovesAreFollowedWithALag) {
    SkipTheHunt();
    EXPECT_EQ(Distance(), 3);
    child.SetPosition({0, -1, 5});
    Run(0.2);
    EXPECT_NEAR(Distance(), 3.95f, 0.05f);
    Run(2);
    EXPECT_NEAR(Distance(), 5, 0.001f);
}

TEST_F(AutoFocus, KicksWhenTheStageMovesOrRecordingChangesAndRecovers) {
    SkipTheHunt();
    const auto expectKick = [&](auto event) {
        EventBus::Publish(event);
        // Accepts a peak between half and the whole of 3 * 0.35 * 1.3, so 0.68 to 1.365 metres.
        // The kick must also be over within these 1.26 s, as the exact comparison below shows.
        EXPECT_NEAR(Run(1.26), 3 * 0.35f * 1.3f * 0.75f, 3 * 0.35f * 1.3f * 0.25f);
        EXPECT_EQ(Distance(), 3);
    };
    expectKick(Recording::RecordingStateChangedEvent{});
    expectKick(StageFocusStartedEvent{});
    expectKick(StageFocusChangedEvent{.Focused = false});
    EventBus::Publish(StageFocusChangedEvent{.Focused = true});
    EXPECT_EQ(Run(1), 0);
}

TEST_F(AutoFocus, DriftsNowAndThenOnlyWhileTheTransportPlays) {
    SkipTheHunt();
    EventBus::Publish(Recording::TransportStartedEvent{});
    EXPECT_EQ(Run(4.9), 0);
    EXPECT_GT(Run(7.6), 0.5f);
    EventBus::Publish(Recording::TransportStoppedEvent{});
    // Lets a drift already under way die out. The 13 s that follow are longer than the 12.5 s in
    // which one came during playback.
    Run(1.3);
    EXPECT_EQ(Run(13), 0);
}

TEST_F(AutoFocus, BreathesWithinItsLimitAndLeavesTheFieldOfViewAsOthersSetIt) {
    Run(0.2);
    EXPECT_GT(camera.fieldOfView, 61);
    EXPECT_LE(camera.fieldOfView, 62.5f);
    // The breathing lies on top of a base of 60. Taking 20 away in mid-breath moves the base to
    // 40, and disabling the component withdraws just its own share.
    camera.fieldOfView -= 20;
    Run(0.2);
    focus.SetEnabled(false);
    EXPECT_NEAR(camera.fieldOfView, 40, 1e-3);
}

TEST_F(AutoFocus, TakesUpANewEnvironmentsVolumeAndProfile) {
    focus.openingHunt = false;
    volume->Object().Destroy();
    world.Step(0.01);
    EventBus::Publish(EnvironmentChangedEvent{});
    EXPECT_EQ(log.Count("[CameraAutoFocus] 场景里找不到带 Depth of Field 的全局 Volume"), 1);

    volume = AddFocusVolume();
    auto& profile = NewObject("Profile").Add<EnvironmentCameraProfile>();
    profile.overrideFocus = true;
    // Added to the child at (0, -1, 3) this aims at (0, 0, 7), and a single step gets there
    // without the usual lag.
    profile.focusTargetOffset = {0, 1, 4};
    EventBus::Publish(EnvironmentChangedEvent{});
    Run(0.01);
    EXPECT_EQ(Distance(), 7);

    child.Destroy();
    // With its target gone the focus holds the last distance, and ten steps log the complaint
    // once.
    Run(0.1);
    EXPECT_EQ(Distance(), 7);
    EXPECT_EQ(log.Count("没有指定对焦目标"), 1);
}

TEST_F(AutoFocus, PreviewsIntoTheSharedProfileOutsidePlay) {
    world.isPlaying = false;
    // 3.005 is too close to the 3.0 already shown to be written, while 3.02 is far enough.
    for (const auto& [z, shown] : {std::pair(3.0f, 3.0f), {3.005f, 3.0f}, {3.02f, 3.02f}}) {
        child.SetPosition({0, -1, z});
        world.Step(0.01);
        EXPECT_FLOAT_EQ(volume->sharedProfile->depthOfField->focusDistance, shown);
    }
}

}  // namespace
}  // namespace Velmora::Game
