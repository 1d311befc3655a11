/*
 * Pictures a take in progress with different note styles and surroundings, and measures how loud
 * each library song plays back. For the pictures, a take follows the chart up to a fixed song
 * time, so they all show the same moment. For the sound, each song is recorded once and heard
 * twice, with and without the piano, and the two levels give the balance between the instruments.
 */
#include "game/environment/EnvironmentSwitcher.h"
#include "game/recording/ChordAccompanist.h"
#include "game/services/ChartNoteStyle.h"
#include "game/services/SongAssets.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class TakeShots : public Playthrough {
protected:
    void SetUp() override {
        game.StartAsRegular(
            R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy","jasmine_flower"])");
    }

    /// Just after a hit, with blow and draw notes on their way.
    void ShootTake(std::string_view name) {
        game.Choose("Jasmine Flower");
        game.Tap("Record");
        game.FollowTheChart(
            {.until = [] { return Recording::RecordingServices::SongTime() > 10.62; }});
        game.Shot(name);
    }
};

TEST_F(TakeShots, Solid) {
    ShootTake("closeup-take");
}

TEST_F(TakeShots, Hollow) {
    Score::ChartNoteStyle::Toggle();
    ShootTake("closeup-hollow");
}

TEST_F(TakeShots, Outdoors) {
    for (const char* name : {"closeup-rooftop", "closeup-grassland"}) {
        EnvironmentSwitcher::Instance()->Next();
        game.Wait(1.5);
        ShootTake(name);
        // Ends the take, so that the next pass can choose the song again.
        game.Restart();
    }
}

TEST_F(TakeShots, EachSongsPlayback) {
    const auto library = Songs::SongAssets::Library();
    for (const Songs::SongDefinition* song : library->All()) {
        SCOPED_TRACE(song->id);
        game.Choose(song->displayName);
        game.RecordSong({.sloppiness = 0.05});
        const auto hear = [&](bool piano) {
            game.Restart();
            game.Choose(song->displayName);
            // Set after the restart, so that it applies to the accompanist of the game that is
            // about to play.
            FindFirst<Audio::ChordAccompanist>()->SetEnabled(piano);
            return game.HearPlayback();
        };
        const std::vector<float> alone = hear(false), together = hear(true);
        SaveRecording("playback-" + song->id, together);

        // Levels are in decibels and powers add, so the piano's power relative to the harmonica's
        // is the ratio of the two, less one. If the piano adds 1 dB, that is 10^0.1 - 1 = 0.26,
        // and the harmonica leads by 5.9 dB.
        const double pianoShare = std::pow(10, (LevelOf(together) - LevelOf(alone)) / 10) - 1;
        const double harmonicaLead = -10 * std::log10(pianoShare);
        fmt::print(
            "{}: {:.0f} s, peak {:.2f}, level {:.1f} dB, harmonica {:.1f} dB over the piano\n",
            song->id, SecondsOf(together), PeakOf(together), LevelOf(together), harmonicaLead);
        // Passes from 3 to 9 dB. A piano that adds no level gives an infinite or undefined lead,
        // which fails here.
        EXPECT_NEAR(harmonicaLead, 6, 3);
        EXPECT_LT(PeakOf(together), 0.9f);
    }
}

}  // namespace
}  // namespace Velmora::Testing
