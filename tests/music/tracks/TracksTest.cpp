/*
 * Follows notes from chart to playback: a chart is baked into a finished take, played notes are
 * pulled onto the chart, and recorded chapters are packed into shorter slots. Times are in
 * seconds, and a chapter may open with a lead-in, here 2.5, that shifts its first beat.
 */
#include <gmock/gmock.h>

#include "music/tracks/ChartTrackBaker.h"
#include "music/tracks/GuidedTake.h"
#include "music/tracks/PlaybackPlan.h"
#include "support/SmallSong.h"

using namespace Velmora;
using namespace Velmora::Recording;
using namespace Velmora::Testing;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;

namespace {

PerformanceNote Played(double time, int column, double duration = 0.2) {
    return {time, "", InputAt(column), duration, 0.7f};
}

TEST(ChartTrackBaker, StoresEveryChapterAsAPerfectTakeAtTheBaseTempo) {
    auto song = SmallSong();
    song.leadInSeconds = 6;
    song.tempoChanges = {{1, 0, 30}};  // spans of 6 + 8 and 6 + 16 seconds
    // The later note is listed first, yet the take comes out in order of time. At its tempo of 30
    // its one beat would last 2 s, but it is stored as 1.
    song.chart->notes = {NoteAt(5, 2, 1, 4), NoteAt(0, 1, 2, 4)};
    song.chart->notes[0].hole = 7;
    song.pianoChart = Songs::PianoChart{.notes = {{0, 4, "C2"}}};
    const auto layout = HarmonicaLayoutSO::Default();

    const auto baked = ChartTrackBaker::Bake(song, &layout, 2.5f);
    EXPECT_THAT(baked.notes, ElementsAre(PerformanceNote{3.5, "Play_Harmonica_C5", "1:0:0", 2, 1},
                                         PerformanceNote{16, "Play_Harmonica_C6", "1:3:0", 1, 1}));
    EXPECT_THAT(baked.chapters, ElementsAre(Pair(0, 2.5 + 4 + 3), Pair(1, 3 + 1.5 + 2.5)));

    EXPECT_TRUE(ChartTrackBaker::BakeTrack(song, nullptr, 2.5f).ChapterDurations().empty());
    song.chart.reset();
    EXPECT_TRUE(ChartTrackBaker::BakeTrack(song, &layout, 2.5f).ChapterDurations().empty());
}

TEST(GuidedTake, MovesANoteOntoTheChartOnlyWhenItsHoleBreathAndTimeMatch) {
    auto song = SmallSong();
    song.chart->notes = {NoteAt(1, 1, 1.5f, 4), NoteAt(1, 4, 1, 4)};
    const ChapterTiming timing{song, 1, 100, 2.5f};  // its notes are due at 103.5 and 106.5

    // Expected times drop the 2.5 s lead-in but keep the chapter's start at 100. A note at 103.21
    // is 0.29 s early for 103.5, so it lands on 101 with the chart's length of 1.5; one at 106.15
    // is 0.35 s early for 106.5, so it keeps its own time and length.
    const struct {
        PerformanceNote played;
        double time, duration;
    } cases[] = {
        {Played(103.21, 4), 101, 1.5},
        {Played(106.75, 4), 104, 1},
        {Played(106.15, 4), 103.65, 0.2},
        {Played(106.4, 5), 103.9, 0.2},
        {{106.4, "", InputAt(4, BreathDirection::Draw), 0.2}, 103.9, 0.2},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(GuidedTake::SnapToChart(timing, {c.played}, 0.3),
                    ElementsAre(NoteLasting(c.time, c.duration)))
            << c.played.Time;
    }
    // At 0.31 s ahead of the first chart note it matches nothing, and here it is dropped, not kept
    // as a loose note.
    EXPECT_TRUE(GuidedTake::SnapToChart(timing, {Played(103.19, 4)}, 0.3).empty());
}

TEST(GuidedTake, CutsASnappedNoteAtTheNextButNotAtItsOwnChord) {
    auto song = SmallSong();
    song.chart->notes = {NoteAt(1, 0, 4, 4), NoteAt(1, 0, 4, 5)};
    // The first two snap to 0 and would last 4 s, but the note at 4 - 2.5 cuts them to 1.5. The
    // loose one at 0.1 is near enough to count as part of their chord, so it cuts nothing.
    const auto take = {Played(2.45, 4), Played(2.55, 5), Played(2.6, 9, 3), Played(4, 8)};
    EXPECT_THAT(GuidedTake::SnapToChart({song, 1, 0}, take, 0.3),
                ElementsAre(NoteLasting(0, 1.5), NoteLasting(0, 1.5), NoteLasting(0.1, 3),
                            NoteLasting(1.5, 0.2)));
}

TEST(PlaybackCompaction, KeepsANotesPlaceInItsChapterButNotBeyondItsSlot) {
    const auto notes = {Played(12, 0), Played(9, 0, 5), Played(-1, 0)};
    // 12 is 2 s into the second chapter, which now starts at 4, so it goes to 6. 9 lies past the
    // first slot's end and is held at 4 with its length unchanged; -1 is held at 0.
    const auto out = PlaybackCompaction::Compact({10, 10}, {4, 6}, notes);
    EXPECT_THAT(out.notes,
                ElementsAre(NoteLasting(0, 0.2), NoteLasting(4, 5), NoteLasting(6, 0.2)));
    EXPECT_THAT(out.starts, ElementsAre(0, 4));
    EXPECT_EQ(out.total, 10);
    EXPECT_EQ(PlaybackCompaction::Compact({10, 10}, {}, notes).notes.back().Time, 0);
}

TEST(PlaybackPlan, TradesAChaptersTrailingSilenceForAPause) {
    // With its last note ending at 16.5, the 20 s chapter shrinks to 17 plus a pause: a gap of 0
    // takes the 0.4 given to Make, 1.5 gives 18.5, and a negative gap adds nothing.
    const struct {
        double lastNoteEnd;
        float gap;
        bool charted;
        double slot;
    } cases[] = {{16.5, 0, true, 17.4},
                 {19, 0, true, 19.4},
                 {16.5, -1, true, 17},
                 {16.5, 1.5f, true, 18.5},
                 {16.5, 1.5f, false, 20}};
    for (const auto& c : cases) {
        auto song = SmallSong();
        song.segments[0].gapAfterSeconds = c.gap;
        if (!c.charted) song.chart.reset();
        InstrumentTrack track;
        track.LoadFrom({Played(c.lastNoteEnd - 1, 0, 1)}, {{0, 20}, {1, 18}});

        const auto plan = PlaybackPlan::Make(track, {30, 30, 25}, &song, 0.4);
        // The second chapter has no notes and keeps its recorded 18 s; the third was not recorded
        // and takes the 25 passed in.
        EXPECT_THAT(plan.starts,
                    ElementsAre(0, DoubleNear(c.slot, 1e-9), DoubleNear(c.slot + 18, 1e-9)));
        EXPECT_NEAR(plan.total, c.slot + 18 + 25, 1e-9);
        EXPECT_TRUE(plan.AudibleAt(1) && !plan.AudibleAt(21));
        EXPECT_TRUE(plan.RunsIntoSilenceFrom(c.slot + 17.9));
        EXPECT_FALSE(plan.RunsIntoSilenceFrom(c.slot + 17.995));
    }
}

}  // namespace
