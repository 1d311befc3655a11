/*
 * Judges the ambience loop by the sound that the game puts out, not by the player's state. The
 * fixture plays the same scene twice, once with an action and once without, and turns the
 * difference in level into a gain. The last test builds a bare scene by hand and checks that the
 * loop starts there and ends with its object.
 */
#include "game/stage/AmbientPlayer.h"

#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/services/RecordingServices.h"
#include "game/stage/ListenerProximityMixer.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using Audio::AmbientPlayer;

class Ambience : public Playthrough {
protected:
    /// The loop's gain at each of `times` after `action`, against a run without it.
    std::vector<float> GainsAfter(const std::function<void()>& action, std::vector<double> times) {
        // Both runs have to be alike up to the action. The mixer is switched off and its gain
        // fixed at 1, so that distance cannot change the level.
        const auto hear = [&](bool act) {
            game.StartAsRegular();
            game.Choose("Happy Birthday");
            FindFirst<Audio::ListenerProximityMixer>()->SetEnabled(false);
            FindFirst<AmbientPlayer>()->SetProximityGain(1);
            game.Wait(2);
            return game.Hear([&] {
                if (act) action();
                // The recording must outlast the last window, which ends 0.02 s after the last
                // time, so times must be ascending and not empty.
                game.Wait(times.back() + 0.1);
            });
        };
        const std::vector<float> plain = hear(false), changed = hear(true);
        std::vector<float> gains;
        for (const double time : times) {
            const auto level = [&](Stereo mix) {
                return LevelOf(Between(mix, time - 0.02, time + 0.02));
            };
            // The levels are in decibels, so subtracting them cancels how loud the loop itself is
            // at that moment.
            gains.push_back(DecibelsToGain(level(changed) - level(plain)));
        }
        return gains;
    }
};

TEST_F(Ambience, FadesOutAndBackAtItsOwnRatesWithoutRestartingTheLoop) {
    const auto duckForTwoSeconds = [&] {
        FindFirst<AmbientPlayer>()->SetDucked(true);
        game.Wait(2);
        FindFirst<AmbientPlayer>()->SetDucked(false);
    };
    // A gain of 0.75 at 0.3 s and 0.25 at 0.9 s means 1.2 s for a full fade out. Ducking ends at 2
    // s, and 0.5 at 2.75 s means 1.5 s for the way back. A restarted loop would no longer line up
    // with the plain run.
    EXPECT_THAT(GainsAfter(duckForTwoSeconds, {0.3, 0.9, 1.6, 2.75, 4}),
                testing::Pointwise(testing::FloatNear(0.05f), {0.75f, 0.25f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(Ambience, FallsSilentForATake) {
    const auto record = [] {
        Recording::RecordingServices::Session()->BeginTake(Core::InstrumentId::Harmonica, 0);
    };
    EXPECT_THAT(GainsAfter(record, {0.6, 1.4}),
                testing::Pointwise(testing::FloatNear(0.05f), {0.5f, 0.0f}));
}

TEST(AmbienceAlone, PlaysItsOwnEventWithoutASwitcherAndStopsWithItsObject) {
    Driver game(EmptyStage());
    game.Start();
    SceneObject& manager = NewObject("Audio");
    manager.Add<SoundEmitter>();
    manager.Add<SoundListener>();
    manager.Add<Audio::AudioManager>().banksToPreload = {"Ambience"};
    auto& ambient = NewObject("Ambience").Add<AmbientPlayer>();
    const auto& mixer = ambient.Object().Add<Audio::ListenerProximityMixer>();
    game.Step();
    // The loop needs its bank, so listening any earlier could measure silence.
    Sound::WaitForBanks();
    EXPECT_FALSE(mixer.Enabled());
    EXPECT_EQ(game.log.Count("[ProximityMixer] 场景里没有 StageDirector"), 1);

    EXPECT_GT(LevelOf(game.Hear([&] { game.Wait(2); })), -65);
    ambient.Object().Destroy();
    game.Wait(2);
    EXPECT_LT(LevelOf(game.Hear([&] { game.Wait(0.5); })), -100);
}

}  // namespace
}  // namespace Velmora::Testing
