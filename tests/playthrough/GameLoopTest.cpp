/*
 * Drives the game like a player and checks the results in its saved progress, its sound and its
 * layout. One test records each song of the library in turn, restarts the game and then compares
 * the stored take with a baked chart, so the comparison covers saving and loading as well. The
 * recorded playback is then measured by pitch. The songs have to be taken in library order,
 * because completing one unlocks the next. The other test compares lanes with holes across screen
 * shapes.
 */
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "game/services/SongAssets.h"
#include "music/tracks/ChartTrackBaker.h"
#include "music/tracks/PianoPart.h"
#include "support/Listening.h"
#include "support/Playthrough.h"
#include "support/SmallSong.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using Audio::PianoPart::MidiOf;

// The take was played up to some sloppiness off the beat, yet its times must equal those baked
// from the chart.
void ExpectSnappedTake(const Songs::SongDefinition& song) {
    const auto perfect = ChartTrackBaker::Bake(song, Songs::SongAssets::Layout().get(),
                                               RecordingServices::IntroOutroSeconds());
    const auto& stored = RecordingServices::Session()->GetNotes(Core::InstrumentId::Harmonica);
    ASSERT_EQ(stored.size(), perfect.notes.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].AudioEvent, perfect.notes[i].AudioEvent) << i;
        EXPECT_THAT(stored[i], NoteLasting(perfect.notes[i].Time, perfect.notes[i].Duration)) << i;
    }
}

/// The first long melody note is in the mix, and so is something below the harmonica's range,
/// each well above what the room has at that pitch before the music.
void ExpectHarmonicaAndPiano(Stereo mix) {
    const auto& notes = RecordingServices::Session()->GetNotes(Core::InstrumentId::Harmonica);
    const auto note =
        std::ranges::find_if(notes, [](auto& n) { return n.Time > 3 && n.Duration > 0.4; });
    const Stereo moment = Between(mix, note->Time + 0.05, note->Time + 0.35);
    // A stretch from before the music serves as the yardstick, so the margins below are relative
    // and background sound cannot pass for notes.
    const Stereo room = Between(mix, 1.5, 2.3);
    const int midi = MidiOf(note->AudioEvent);
    float bass = -200, roomBass = -200;
    // Stops at 54, one semitone under the harmonica's lowest note, 55.
    for (int low = 36; low < 55; ++low) {
        bass = std::max(bass, LevelOfNote(moment, low));
        roomBass = std::max(roomBass, LevelOfNote(room, low));
    }

    const float melody = LevelOfNote(moment, midi);
    EXPECT_GT(melody, LevelOfNote(room, midi) + 10);
    EXPECT_GT(bass, roomBass + 5);
    // The neighbouring semitone has to be much weaker, which tells a clear pitch from broad noise.
    EXPECT_GT(melody, LevelOfNote(moment, midi + 1) + 15);
}

TEST_F(Playthrough, EverySongIsRecordedKeptHeardAndUnlocksTheNext) {
    game.frameSeconds = 1.0 / 30;
    game.StartAsRegular();
    const auto library = Songs::SongAssets::Library();
    for (int i = 0; const Songs::SongDefinition* song = library->At(i); ++i) {
        SCOPED_TRACE(song->displayName);
        // Asked before this song is recorded, while the next is still locked; the last song has no
        // next.
        if (const auto* next = library->At(i + 1)) {
            EXPECT_FALSE(game.CanChoose(next->displayName));
        }
        game.Choose(song->displayName);
        game.RecordSong({.sloppiness = 0.06});

        game.Restart();
        game.Choose(song->displayName);
        EXPECT_TRUE(Game::GameManager::Instance()->IsCompleted(song));
        ExpectSnappedTake(*song);
        ExpectHarmonicaAndPiano(game.HearPlayback(6));
        game.Tap("Play");
    }
}

TEST_F(Playthrough, EachLaneStandsOverItsHoleOnEveryScreenShape) {
    game.StartAsRegular();
    game.Choose("Happy Birthday");
    game.Tap("Record");
    game.Wait(1);
    for (const auto& [width, height] : {std::pair(1024, 768), {1280, 720}, {2520, 1080}}) {
        game.device.Resize(width, height);
        // The layout gets one frame to follow the new size before positions are read.
        game.Step();
        for (int i = 1; i <= 12; ++i) {
            EXPECT_NEAR(game.PointOn(game.Find(fmt::format("Lane {}", i))).x,
                        game.PointOn(game.Find(fmt::format("Hole {}", i))).x, 0.01);
        }
    }
}

}  // namespace
}  // namespace Velmora::Testing
