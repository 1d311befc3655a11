/*
 * Shifts each note by the distance its chapter's start moves between the recording and the
 * playback layout, so that its offset within the chapter survives up to the slot's length.
 */
#include "music/tracks/PlaybackCompaction.h"

#include "engine/base/Math.h"
#include "music/tracks/ChapterTiming.h"
#include "music/tracks/InstrumentTrack.h"

namespace Velmora::Recording::PlaybackCompaction {

Compacted Compact(const std::vector<double>& recSeg, const std::vector<double>& playDur,
                  const std::vector<PerformanceNote>& notes) {
    if (recSeg.empty()) return {};
    std::vector<double> slots = playDur;
    slots.resize(recSeg.size());
    const std::vector<double> recStart = ChapterStarts(recSeg);

    Compacted out{notes, ChapterStarts(slots)};
    out.total = out.starts.back() + slots.back();
    for (PerformanceNote& note : out.notes) {
        const int chapter = ChapterOf(recStart, note.Time);
        // With a chapter recorded from 8 s, a slot from 5 s and 4 s long, a note at 10 moves to 7
        // and one at 13 to 9.
        note.Time = out.starts[chapter] + Clamp(note.Time - recStart[chapter], 0.0, slots[chapter]);
    }
    // Clamped notes can share a time, so a stable sort keeps their order.
    std::ranges::stable_sort(out.notes, InstrumentTrack::CompareByTime);
    return out;
}

int ChapterOf(const std::vector<double>& starts, double time) {
    for (int i = int(starts.size()) - 1; i > 0; --i) {
        if (time >= starts[i]) return i;
    }
    return 0;
}

}  // namespace Velmora::Recording::PlaybackCompaction
