/*
 * Exercises sharing from both ends around one live GameManager: Capture turns a song into a
 * SharedSong or refuses with a reason, and Import takes an encoded payload and adds it, recognises
 * it or fails. Songs and takes made for a test go through the manager into its library and save.
 * Checks within a test build on one another, since the library, the selected song and the saved
 * text carry over from one line to the next.
 */
#include "game/share/SongShareFlow.h"

#include <gmock/gmock.h>

#include "engine/platform/Preferences.h"
#include "game/harmonica/HarmonicaController.h"
#include "game/progress/GameManager.h"
#include "game/songcode/SongCode.h"
#include "support/BareWorld.h"
#include "support/SharedSongs.h"

using namespace Velmora;
using namespace Velmora::Songs;
using namespace Velmora::Songs::Share;
using namespace Velmora::Testing;
using SongShare::ImportStatus;

namespace {

class SongShareFlow : public BareWorld {
protected:
    SongDefinition& SongWithTake(std::vector<Recording::PerformanceNote> notes, double seconds) {
        SongDefinition& song = *manager.CreateCustomSong("Mine");
        Recording::InstrumentTrack track;
        track.LoadFrom(std::move(notes), {{0, seconds}});
        manager.Progress()->SaveTrack(song.id, track);
        return song;
    }
    // The reason comes back in the shared error member, so a refusal that wrote nothing would
    // return the previous text.
    std::string WhyNot(const SongDefinition* song) {
        EXPECT_FALSE(SongShare::Capture(song, error));
        return error;
    }
    static SongShare::ImportResult Import(const SharedSong& song) {
        return SongShare::Import(SongCode::Encode(song));
    }

    Game::GameManager& manager = NewObject("Game Manager").Add<Game::GameManager>();
    std::string error;
};

TEST_F(SongShareFlow, SharesTheChartWhenThereIsOneAndElseTheTake) {
    // Numbers out of range are pulled in, not dropped: "5:9:2" arrives as 2, 3, 0. The middle note
    // is dropped because its "x" is not a number, so its end at 11 must not count. With a saved
    // length of 0, the expected 9.75 is 2.5 past the last usable end, 7 + 0.25.
    SongDefinition& song = SongWithTake({{.Time = 1, .InputId = "1:2:1", .Duration = 0.5},
                                         {.Time = 2, .InputId = "1:x:0", .Duration = 9},
                                         {.Time = 7, .InputId = "5:9:2", .Duration = 0.25}},
                                        0);
    song.chart = {.notes = {{.beat = 2, .beats = -1, .octave = Octave::High, .hole = 7}}};
    song.bpm = 80;
    EXPECT_EQ(SongShare::Capture(&song, error),
              (SharedSong{"Mine", SharedSongKind::Chart, 80, 0, {{2, 0, 2, 3, 0}}}));

    // Without a tempo the chart no longer counts, though it is still set, and the take is shared
    // instead.
    song.bpm = 0;
    song.displayName = "";
    EXPECT_EQ(
        SongShare::Capture(&song, error),
        (SharedSong{
            "My Song", SharedSongKind::Take, 0, 9.75f, {{1, 0.5f, 1, 2, 1}, {7, 0.25f, 2, 3, 0}}}));
}

TEST_F(SongShareFlow, SaysWhyASongCannotBeShared) {
    SongDefinition song;
    EXPECT_EQ(WhyNot(nullptr), "No song selected.");
    EXPECT_EQ(WhyNot(&song), "You can only share songs you made yourself.");
    EXPECT_EQ(WhyNot(manager.CreateCustomSong("Empty")),
              "Nothing recorded yet - play something first, then share.");
    // The take exists, which gets past the previous refusal, but its one note has an InputId that
    // cannot be read.
    EXPECT_EQ(WhyNot(&SongWithTake({{.InputId = "broken"}}, 3)),
              "This song has no melody yet - play something first, then share.");

    song.isCustomize = true;
    song.chart = {.notes = SharedChart("", 1700).ToChartNotes()};
    EXPECT_EQ(WhyNot(&song), "This song is too long (1700 notes) to fit on one share card.");
    // The 1700 notes are still in place, so the blank name is reported ahead of the length.
    song.displayName = " ";
    EXPECT_EQ(WhyNot(&song), "Something is wrong with this song data - it cannot be shared.");

    // With no chart left, Capture has to look for a take in the save data, which is out of reach
    // once the manager is gone.
    song.chart.reset();
    manager.Object().Destroy();
    Step();
    EXPECT_EQ(WhyNot(&song), "Save data isn't ready yet - try again in a moment.");
    EXPECT_EQ(Import(SharedChart("A", 1)).message,
              "The game is not ready yet - try again in a moment.");
}

TEST_F(SongShareFlow, ImportsASongOnceAndKnowsItAgain) {
    NewObject("Harmonica").Add<Instruments::Harmonica::HarmonicaController>().layout =
        std::make_shared<HarmonicaLayoutSO>(HarmonicaLayoutSO::Default());
    // "{1}" would be replaced if the finished message were formatted a second time. U+2068 and
    // U+2069 keep the writing direction of the name from affecting the sentence. Both cases share
    // the name, so the second is Added only if songs are told apart by more than that.
    const std::pair<SharedSong, const char*> cases[] = {
        {SharedChart("{1}", 30),
         "Added “\u2068{1}\u2069” - follow the falling notes and play it yourself."},
        {SharedTake("{1}", 30),
         "Added “\u2068{1}\u2069” - hit Play to hear how your friend played it."}};
    for (const auto& [shared, message] : cases) {
        const auto first = Import(shared);
        EXPECT_EQ(first.status, ImportStatus::Added);
        EXPECT_EQ(first.message, message);
        EXPECT_EQ(first.song, manager.CurrentSong());

        const auto second = Import(shared);
        EXPECT_EQ(second.status, ImportStatus::Duplicate);
        EXPECT_EQ(second.message, "“\u2068{1}\u2069” is already in your library.");
        EXPECT_EQ(second.song.Get(), first.song.Get());
    }
    EXPECT_EQ(manager.CustomSongs().size(), 2u);
}

TEST_F(SongShareFlow, AFailedImportChangesNothing) {
    const auto expectRefused = [&](std::vector<uint8_t> payload, std::string_view reason) {
        // The snapshot is taken inside the helper, so each call compares with the state just
        // before its own import.
        const std::string save = Preferences::GetString("Tolvane.Save");
        const SongDefinition* selected = manager.CurrentSong();
        const auto result = SongShare::Import(payload);
        EXPECT_EQ(result.status, ImportStatus::Failed);
        EXPECT_THAT(result.message, testing::HasSubstr(reason));
        EXPECT_FALSE(result.song);
        EXPECT_EQ(Preferences::GetString("Tolvane.Save"), save);
        EXPECT_EQ(manager.CurrentSong(), selected);
    };
    // Gives the comparisons below a library with a song in it, and is the song imported again at
    // the end.
    Import(SharedChart("First", 3));
    std::vector<uint8_t> damaged = SongCode::Encode(SharedChart("A", 3));
    // Byte 8 lies behind the mark and the version, which are checked first, so the checksum is
    // what fails.
    damaged[8] ^= 1;
    expectRefused(damaged, "failed its checksum");
    expectRefused(SongCode::Encode(SharedChart("No notes", 0)), "Import failed");

    while (manager.CreateCustomSong("Filler")) continue;
    // The loop above ends when CreateCustomSong returns nothing, which leaves the library full.
    expectRefused(SongCode::Encode(SharedChart("A", 3)), "You can keep up to 20 of your own songs");
    // A song already present is recognised even in a full library, so the search for duplicates
    // has to come before the limit.
    EXPECT_EQ(Import(SharedChart("First", 3)).status, ImportStatus::Duplicate);
}

}  // namespace
