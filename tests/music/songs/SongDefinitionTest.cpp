/*
 * Checks the arithmetic between bars, beats and seconds in a song: tempo changes, lengths and the
 * defaults for missing values.
 */
#include "music/songs/SongDefinition.h"

#include <gmock/gmock.h>

namespace Velmora::Songs {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

SongDefinition EightBars(std::vector<SongDefinition::TempoChange> changes = {}) {
    SongDefinition song;
    song.segments = {{.bars = 8}};
    song.tempoChanges = std::move(changes);
    return song;
}

TEST(SongDefinition, ATempoChangeHoldsFromItsBeatIntoLaterChapters) {
    // A change is chapter, beat, bpm, and the one with 0 bpm is ignored. The first 28 beats take
    // 14 s at 120 and the last 4 take 2.67 s at 90; with 2.5 s of lead-in that makes 19.17.
    const SongDefinition song = EightBars({{2, 0, 60}, {0, 28, 90}, {0, 4, 0}});
    EXPECT_EQ(song.BpmAt(0, 27.9f), 120);
    EXPECT_EQ(song.BpmAt(0, 28), 90);
    EXPECT_EQ(song.BpmAt(1, 0), 90);
    EXPECT_EQ(song.ChapterBeatSeconds(2, 5), 5);
    EXPECT_THAT(song.SegmentSeconds(), ElementsAre(FloatNear(19.1667f, 1e-4f)));
    EXPECT_EQ(song.ChapterBeatAt(0, 15), 29.5);

    // Changes go by their exact beat, not by their place in the list: 4.0004 is the later one, so
    // 70 holds.
    EXPECT_EQ(EightBars({{0, 4.0004f, 70}, {0, 4.0001f, 80}}).BpmAt(0, 5), 70);
}

TEST(SongDefinition, BeatsAndSecondsAreInversesAcrossUnsortedChanges) {
    const SongDefinition song = EightBars({{0, 9, 200}, {0, 2.5f, 45}, {0, 0, 100}});
    EXPECT_NEAR(song.ChapterBeatSeconds(0, 10), 1.5 + 6.5 * 60 / 45 + 0.3, 1e-9);
    for (float beat = 0; beat < 12; beat += 0.5f) {
        EXPECT_NEAR(song.ChapterBeatAt(0, song.ChapterBeatSeconds(0, beat)), beat, 1e-9);
    }
    // Below zero the two are no inverses: a negative beat gives 0 seconds, while -3 seconds still
    // count back 5 beats at 100 bpm.
    EXPECT_EQ(song.ChapterBeatSeconds(0, -1), 0);
    EXPECT_EQ(song.ChapterBeatAt(0, -3), -5);
}

TEST(SongDefinition, MissingValuesFallBack) {
    using Edit = void (*)(SongDefinition&);
    // Eight bars of 2 s plus 2.5 s give 18.5. Without bars 90 s stand in for them, and a
    // customised song is a single stretch of 240 s however many segments it has.
    const std::pair<Edit, float> spans[] = {
        {[](SongDefinition&) {}, 18.5f},
        {[](SongDefinition& s) { s.bpm = 0; }, 18.5f},
        {[](SongDefinition& s) { s.leadInSeconds = 4; }, 20},
        {[](SongDefinition& s) { s.leadInSeconds = 1, s.fallSeconds = 0; }, 18.5f},
        {[](SongDefinition& s) { s.segments[0].bars = 0; }, 92.5f},
        {[](SongDefinition& s) { s.defineByBars = false, s.segments[0].seconds = 7; }, 9.5f},
        {[](SongDefinition& s) { s.segments.clear(); }, 90},
        {[](SongDefinition& s) {
             s.isCustomize = true, s.customizeSeconds = 0, s.segments.resize(3);
         },
         240},
    };
    for (const auto& [edit, seconds] : spans) {
        SongDefinition song = EightBars();
        edit(song);
        EXPECT_THAT(song.SegmentSeconds(), ElementsAre(seconds));
        EXPECT_EQ(song.SegmentCount(), 1);
        EXPECT_EQ(song.SecondsPerBar(), song.bpm > 0 ? 2 : 0);
    }
}

}  // namespace
}  // namespace Velmora::Songs
