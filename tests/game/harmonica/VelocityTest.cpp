/*
 * Checks how hard a note sounds for each source of velocity: the height of the press, the size of
 * the contact, or none. Velocity is read from the start event for taps and from the emitter's gain
 * for held notes, since a drag changes the sound after the event was sent. Contact sizes are given
 * relative to a baseline in a shared object, which learns from finished touches. The last test
 * reads the same state from the debug overlay.
 */
#include "Instrument.h"
#include "game/harmonica/TouchStrength.h"
#include "game/harmonica/TouchStrengthDebugHud.h"

namespace Velmora::Testing {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

class Velocity : public Instrument {
protected:
    Velocity() { Start(); }

    float OfTap(float height) {
        game.Tap(OnHole(5, height));
        // A tap leaves a start and a stop at the end of the list; the start, last but one, holds
        // the velocity of the press.
        return notes->at(notes->size() - 2).Velocity;
    }
    /// Read back from the level of the first emitter, which spans 6 dB below the trim.
    float Heard() {
        const float gain = game.Find("HarmonicaEmitter0").Get<SoundEmitter>()->OutputVolume();
        // Undoes the mapping to decibels: -6 dB is velocity 1, -9 dB is 0.5 and -12 dB is 0.
        return (20 * std::log10(gain) + 12) / 6;
    }

    TouchStrength& UseContactSize() {
        harmonica->velocitySource = VelocitySource::TouchRadius;
        TouchStrength::Shared().Enabled = true;
        return TouchStrength::Shared();
    }
    /// `size` is a multiple of the default baseline.
    void Touch(PointerAction action, float size, int hole = 5) {
        const Vec2 radius(size * TouchStrength::Shared().DefaultBaselinePx());
        // The hole's number serves as the pointer's id, so touches on different holes are
        // different fingers.
        game.device.Send(
            PointerInput{.id = hole, .action = action, .position = OnHole(hole), .radius = radius});
        game.Step();
    }
};

TEST_F(Velocity, FollowsTheHeightOfThePress) {
    // Without steps, velocity is 0.2 + 0.8 × height, so 0.25 gives 0.4, and a press below the hole
    // is held at 0.2. Steps divide the height into equal bands: with 3, height 0.4 falls in the
    // middle band, 0.6, and height 1 belongs to the top one. A single band gives the middle value,
    // 0.6.
    const struct {
        int steps;
        float height, velocity;
    } cases[] = {{0, 0, 0.2f},     {0, 0.25f, 0.4f}, {0, 1, 1},
                 {0, -0.2f, 0.2f}, {1, 0.5f, 0.6f},  {2, 0.45f, 0.2f},
                 {2, 0.55f, 1},    {3, 0.4f, 0.6f},  {3, 1, 1}};
    for (const auto& [steps, height, velocity] : cases) {
        harmonica->verticalSteps = steps;
        EXPECT_NEAR(OfTap(height), velocity, 0.005) << steps << " steps, at " << height;
    }
}

TEST_F(Velocity, FollowsADragFromThePressPoint) {
    // Keeps the hole from swelling under the finger while it is held.
    game.Find("Hole 5").Get<HarmonicaHole>()->activeScale = 1;
    // Converts layout units to pixels: the layout is 1080 units high on a screen of 720.
    const Vec2 press = OnHole(5), unit(0, 720.0f / 1080);
    const int finger = game.Press(press);
    // The press at half height starts at 0.6. Thirty units add 0.2, two more are too small a
    // change to count, and the long drags stop at the limits 1 and 0.2. Distances are taken from
    // the press, not from the previous point.
    const std::pair<float, float> drags[] = {{30, 0.8f}, {32, 0.8f}, {400, 1}, {-90, 0.2f}};
    for (const auto& [units, velocity] : drags) {
        game.Move(finger, press + units * unit);
        EXPECT_NEAR(Heard(), velocity, 0.002) << units;
    }
    game.SetKey(Key::Space, true);
    EXPECT_FLOAT_EQ(notes->back().Velocity, 0.2f) << "a change of breath keeps it";

    harmonica->trackWhileHeld = false;
    // Back at the press point, where tracking would give 0.6 again.
    game.Move(finger, press);
    EXPECT_NEAR(Heard(), 0.2f, 0.002);
}

TEST_F(Velocity, VariesALittleWithoutASource) {
    harmonica->velocitySource = VelocitySource::Off;
    std::set<float> seen;
    // Tapped at height 0, which would give a constant 0.2 if the height still counted.
    for (int i = 0; i < 20; ++i) seen.insert(OfTap(0));
    EXPECT_GT(seen.size(), 15u);
    EXPECT_GE(*seen.begin(), 0.8f);
    EXPECT_LE(*seen.rbegin(), 1);
}

TEST_F(Velocity, FollowsTheContactOnceItIsSeenToVary) {
    TouchStrength& strength = UseContactSize();
    EXPECT_NEAR(OfTap(0.25f), 0.4f, 0.005) << "no radius falls back on the height";

    Touch(PointerAction::Down, 1);
    // A change of 1% does not count as varying, so the note stays at full velocity.
    Touch(PointerAction::Move, 1.01f);
    EXPECT_NEAR(Heard(), 1, 0.002) << "a constant radius tells nothing";
    // Once the size varies, 0.8 to 1.2 of the baseline spans the range: 1.1 gives (1.1 - 0.8) /
    // 0.4 = 0.75, 1 gives 0.5, and 0.7 is held at 0.
    for (const auto& [size, velocity] : {std::pair(1.1f, 0.75f), {0.7f, 0}, {1, 0.5f}}) {
        Touch(PointerAction::Move, size);
        EXPECT_NEAR(Heard(), velocity, 0.002) << size;
    }
    Touch(PointerAction::Down, 0.9f, 9);
    EXPECT_NEAR(notes->back().Velocity, 0.25f, 0.002) << "each hole reads its own finger";

    Touch(PointerAction::Up, 0);
    // Lifting the finger teaches its peak, 1.1: the baseline moves a twentieth of the way, 1 +
    // 0.05 × 0.1 = 1.005.
    EXPECT_NEAR(strength.BaselinePx / strength.DefaultBaselinePx(), 1.005, 1e-4);
    // At rate 1 the sample would be taken over whole; the baseline is still limited to 1.8 times
    // the default.
    strength.AdaptRate = 1;
    strength.Learn(3 * strength.DefaultBaselinePx());
    EXPECT_FLOAT_EQ(strength.BaselinePx, 1.8f * strength.DefaultBaselinePx());
}

TEST_F(Velocity, WithoutTrackingKeepsThePeakOfTheFirstMoments) {
    UseContactSize();
    harmonica->trackWhileHeld = false;
    Touch(PointerAction::Down, 0.9f);
    Touch(PointerAction::Move, 1.1f);
    Touch(PointerAction::Move, 1);
    game.Wait(0.2);
    // Comes after the first moments. The note keeps the peak of 1.1, which is 0.75, and ignores
    // both the later drop and this rise.
    Touch(PointerAction::Move, 2);
    EXPECT_NEAR(Heard(), 0.75f, 0.002);
}

TEST_F(Velocity, TheOverlayReportsAndResetsTheCalibration) {
    UseContactSize();
    NewObject("Hud").Add<TouchStrengthDebugHud>().historyCount = 2;
    for (const float height : {1.0f, 0.5f}) OfTap(height);
    Touch(PointerAction::Down, 1);
    Touch(PointerAction::Move, 1.1f);
    // At 326 dpi, 4.0 mm are 4.0 / 25.4 × 326 = 51.3 px, and 1.1 times that is 56.5 px or 4.4 mm.
    EXPECT_EQ(game.TextOf("Readings"),
              "dpi 326   接触面积:有,会变 ✓\n基线 51 px / 4.0 mm   已学 0 音\n"
              "#5  r 56.5 px / 4.4 mm  press 1.00  → vel 0.75\n最近力度:0.60 1.00 ");

    // Lifted before the reset, so the overlay then shows no finger, no history and nothing
    // learned.
    Touch(PointerAction::Up, 0);
    game.Tap("Reset Calibration");
    EXPECT_THAT(game.TextOf("Readings"), HasSubstr("平台没给(恒 0)"));
    EXPECT_THAT(game.TextOf("Readings"), EndsWith("已学 0 音\n(没有手指按下)\n最近力度:-"));
}

}  // namespace
}  // namespace Velmora::Testing
