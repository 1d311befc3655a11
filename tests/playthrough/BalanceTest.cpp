/*
 * Measures loudness in the sound the game puts out. Each song is played once with the piano and
 * once without; subtracting the two recordings leaves the piano alone, whose level is compared
 * with the harmonica's. The credits music is held against the playback that leads to it.
 */
#include "game/progress/GameManager.h"
#include "game/recording/ChordAccompanist.h"
#include "game/stage/AmbientPlayer.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class Balance : public Playthrough {
protected:
    struct Heard {
        std::vector<float> take, playback;
    };

    /// The first chapter of that song, played on the middle of the holes and then played back.
    Heard Play(int song, bool withPiano) {
        // Starts afresh for each run, with four songs completed so that all five can be selected.
        game.StartAsRegular(
            R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy","jasmine_flower"])");
        Game::GameManager& manager = *Game::GameManager::Instance();
        manager.SelectSong(manager.Library()->At(song));
        FindFirst<Audio::ChordAccompanist>()->SetEnabled(withPiano);
        // Keeps the ambient sound down, so that it does not count towards the levels.
        Ref(FindFirst<Audio::AmbientPlayer>())->SetDucked(true);
        game.Wait(2);

        Heard heard;
        game.Tap("Record");
        heard.take = game.Hear([&] { game.FollowTheChart({.height = 0.5f}); });
        game.Wait(2);
        // Back to the start, since the take left the session at its end.
        Recording::RecordingServices::Session()->SeekTo(0);
        heard.playback = game.HearPlayback(15);
        return heard;
    }

    /// In dB. Two runs match to the sample, so their difference is the piano.
    static float LeadOf(const std::vector<float>& harmonica, std::vector<float> both) {
        // The recordings may differ in length, and the subtraction needs equal ones. A harmonica
        // at -20 dB and a piano at -26 dB give a lead of 6.
        both.resize(harmonica.size());
        std::ranges::transform(both, harmonica, both.begin(), std::minus());
        return LevelOf(harmonica) - LevelOf(both);
    }
};

TEST_F(Balance, ThePianoIsAboutSixDecibelsBehindAnOrdinaryTouch) {
    for (int song = 0; song < 5; ++song) {
        const Heard alone = Play(song, false), both = Play(song, true);
        // Leads from 3.5 to 8.5 dB pass.
        EXPECT_NEAR(LeadOf(alone.take, both.take), 6, 2.5) << "take of song " << song;
        EXPECT_NEAR(LeadOf(alone.playback, both.playback), 6, 2.5) << "playback of song " << song;
    }
}

TEST_F(Balance, TheCreditsMusicIsAsLoudAsThePlaybackThatRollsThem) {
    game.StartAsRegular(
        R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy","jasmine_flower"])");
    game.Choose("Auld Lang Syne");
    game.RecordSong({.sloppiness = 0.05});
    const std::vector<float> playback = game.HearPlayback();
    // The credits open by themselves after the playback, so the test waits for their text before
    // it listens.
    game.WaitUntil([&] { return game.Shows("Credits thanks"); }, 30);
    const std::vector<float> credits = game.Hear([&] { game.Wait(12); });
    EXPECT_NEAR(LevelOf(credits), LevelOf(playback), 1.5);
}

}  // namespace
}  // namespace Velmora::Testing
