/*
 * Drives the game by taps, drags and pinches and checks how its three environments are switched,
 * how far the camera moves in them and how loud they are. The fixture starts a regular game for
 * each test, and its helpers let game time run on before a result is read, since switches, camera
 * moves and sound need time to settle. Camera checks go through ExpectCameraAt, which measures
 * against the overview pose and the active profile, and loudness checks through LevelAfter.
 */
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/environment/EnvironmentCameraProfile.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/stage/StageDirector.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

constexpr float Audible = -65, Silent = -100;

class Surroundings : public Playthrough {
protected:
    void SetUp() override { game.StartAsRegular(); }

    static std::string Place() { return World::Current().ActiveScene().Name(); }
    float LevelAfter(double seconds) {
        game.Wait(seconds);
        return LevelOf(game.Hear([&] { game.Wait(0.25); }));
    }
    // Returns once the switch has ended, so that Place() names the new scene and the next press
    // does not fall into the transition.
    void TapArrow(std::string_view arrow) {
        game.Tap(arrow);
        game.WaitUntil([] { return !EnvironmentSwitcher::Instance()->IsSwitching(); });
    }

    void Drag(Vec2 by) {
        const Vec2 from{640, 400};
        const int finger = game.Press(from);
        game.Move(finger, from + by);
        game.Release(finger);
        game.Wait(1);
    }
    // The first finger rests at x = 300 while the second jumps, so Pinch(100, 700) takes it from x
    // = 400 to 1000 and widens the gap sevenfold.
    void Pinch(float fromGap, float toGap) {
        const Vec2 anchor{300, 400};
        const int still = game.Press(anchor), moving = game.Press(anchor + Vec2(fromGap, 0));
        game.Move(moving, anchor + Vec2(toGap, 0));
        game.Release(moving);
        game.Release(still);
        game.Wait(1);
    }
    // Yaw is absolute, pitch is relative to the overview pose. The pivot lies pivotDistance in
    // front of that pose, and zoom is the camera's distance from the pivot as a share of it: 1 is
    // the overview distance, 0.5 half of it.
    void ExpectCameraAt(float yaw, float pitch, float zoom) {
        const Pose home = Game::StageDirector::Instance()->GetOverviewPose();
        const float reach = EnvironmentCameraProfile::Active()->pivotDistance;
        const Vec3 pivot = home.position + home.rotation * Axis::Forward * reach;
        const Pose pose = Camera::Main()->Object().WorldPose();
        EXPECT_NEAR(ToEuler(pose.rotation).y, yaw, 0.05f);
        EXPECT_NEAR(ToEuler(pose.rotation).x - ToEuler(home.rotation).x, pitch, 0.05f);
        EXPECT_NEAR(glm::distance(pose.position, pivot) / reach, zoom, 0.005f);
    }
};

TEST_F(Surroundings, TheArrowsGoRoundAllThreeAndTheChoiceIsSavedAtOnce) {
    EXPECT_EQ(Place(), "Env_Classroom");
    EXPECT_GT(LevelAfter(2), Audible);

    TapArrow("Next Environment");
    EXPECT_EQ(Place(), "Env_Rooftop");
    EXPECT_GT(LevelAfter(2), Audible);
    TapArrow("Next Environment");
    EXPECT_EQ(Place(), "Env_Grassland");
    EXPECT_GT(LevelAfter(2), Audible);

    TapArrow("Next Environment");
    EXPECT_EQ(Place(), "Env_Classroom");
    // Heard in the first quarter second after the switch. It must lie more than 10 dB below the
    // level reached later, which shows that the sound fades in.
    const float fadingIn = LevelAfter(0);
    const float back = LevelAfter(1.5);
    EXPECT_GT(back, Audible);
    EXPECT_LT(fadingIn, back - 10);

    TapArrow("Previous Environment");
    // Written at once, so that a game that is killed comes back there too.
    const auto stored = nlohmann::json::parse(
        Files::Read(game.device.dataFolder / "preferences.json").value_or("{}"));
    // Previous wraps round from the first place to the third, hence index 2. A missing entry reads
    // as -1 and fails the check.
    EXPECT_EQ(stored.value("EnvironmentIndex", -1), 2);
    game.Restart();
    EXPECT_EQ(Place(), "Env_Grassland");
    EXPECT_GT(LevelAfter(2), Audible);
    EXPECT_THAT(game.log.At(Log::Level::Warning), testing::IsEmpty());
}

TEST_F(Surroundings, EachLetsTheCameraOrbitAndZoomToItsOwnLimits) {
    for (int place = 0; place < 3; ++place) {
        SCOPED_TRACE(Place());
        const OrbitRanges limits = *EnvironmentCameraProfile::Active();
        Pinch(100, 700);
        Drag({400, 250});
        ExpectCameraAt(limits.maxYaw, limits.maxPitchUp, limits.minZoomScale);
        Pinch(700, 100);
        // This drag begins at the opposite limits, so its 400 by 200 pixels have to cross the full
        // yaw and pitch ranges.
        Drag({-400, -200});
        ExpectCameraAt(-limits.maxYaw, -limits.maxPitchDown, limits.maxZoomScale);
        TapArrow("Next Environment");
    }
}

TEST_F(Surroundings, TheArrowsMakeWayForTheLibraryAndTheCloseUp) {
    game.LibraryRow("Happy Birthday");
    EXPECT_FALSE(game.Shows("Next Environment") || game.Shows("Previous Environment"));
    game.Choose("Happy Birthday");
    game.Step();
    EXPECT_TRUE(game.Shows("Next Environment") && game.Shows("Previous Environment"));
    game.Tap("Record");
    game.Step();
    EXPECT_FALSE(game.Shows("Next Environment"));
}

TEST_F(Surroundings, ScrollingTheLibraryLeavesTheCameraAlone) {
    game.Tap("Library");
    const Vec3 before = Camera::Main()->Object().Position();
    game.device.Send(PointerInput{.position = game.PointOn(game.Find("Song 02"))});
    game.device.Send(WheelInput{-1});
    game.Wait(1);
    // Compared exactly, because a wheel turn over the list may not move the camera even slightly.
    EXPECT_EQ(Camera::Main()->Object().Position(), before);
}

TEST_F(Surroundings, TheDipSwallowsPresses) {
    game.Choose("Happy Birthday");
    game.Step();
    // Tap and not TapArrow, which would wait for the switch to end: the next inputs must arrive
    // during it.
    game.Tap("Next Environment");
    game.Tap("Record");
    Drag({200, 0});
    EXPECT_TRUE(Game::StageDirector::Instance()->IsOverview());
    ExpectCameraAt(0, 0, 1);
}

TEST_F(Surroundings, TheMixFollowsTheCamera) {
    const auto trim = [] { return Audio::AudioManager::Instance()->harmonicaVolumeDb; };
    // Starts a new game on each call, so that both levels are heard after the same 2.5 s and
    // differ by the close-up alone.
    const auto room = [&](bool closeUp) {
        game.StartAsRegular();
        game.Choose("Happy Birthday");
        if (closeUp) Game::StageDirector::Instance()->Focus();
        return LevelAfter(2.5);
    };
    const float far = room(false);
    EXPECT_NEAR(trim(), -10, 0.01f);
    // 20 * log10(0.35) is about -9.1 dB: the close-up lets the room through at 0.35 of its
    // amplitude, while the harmonica's trim rises from -10 dB to 0.
    EXPECT_NEAR(room(true) - far, 20 * std::log10(0.35f), 0.5f);
    EXPECT_NEAR(trim(), 0, 0.01f);
}

}  // namespace
}  // namespace Velmora::Testing
