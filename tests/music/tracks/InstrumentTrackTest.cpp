/*
 * Checks how a track sorts, replaces and measures its notes.
 */
#include "music/tracks/InstrumentTrack.h"

#include <gmock/gmock.h>

namespace Velmora::Recording {
namespace {

using Note = PerformanceNote;

TEST(InstrumentTrack, ReplacesAHalfOpenRangeAndKeepsEqualTimesInOrder) {
    InstrumentTrack track;
    // For chapter 0 the later duration wins, and -1 becomes 0 while the chapter still counts as
    // recorded. The note at 20 survives because the range ends before it.
    track.LoadFrom({{20, "kept"}, {10, "replaced"}, {5, "early"}}, {{0, 9}, {0, -1}});
    track.ReplaceRange(10, 20, {{20, "late"}, {12, "new"}});

    EXPECT_THAT(track.Notes, testing::ElementsAre(Note{5, "early"}, Note{12, "new"},
                                                  Note{20, "kept"}, Note{20, "late"}));
    EXPECT_TRUE(track.IsChapterRecorded(0));
    EXPECT_EQ(track.GetChapterDuration(0), 0);
    EXPECT_FALSE(track.IsChapterRecorded(1));
}

}  // namespace
}  // namespace Velmora::Recording
