/*
 * Make measures the chapters, trims and pads their slots, and has Compact move the notes into
 * them. The queries then read the finished plan without the track. TimeOf and AudibleAt find a
 * chapter with ChapterOf and use its index in the plan's own lists, which hold one entry for each
 * recording span.
 */
#include "music/tracks/PlaybackPlan.h"

#include <algorithm>

#include "music/tracks/ChapterTiming.h"

namespace Velmora::Recording {

using PlaybackCompaction::ChapterOf;

namespace {

constexpr double EndSlackSeconds = 0.01;

double GapAfter(const Songs::SongDefinition& song, int chapter, double defaultGap) {
    // Zero, also used for a chapter beyond the song's segments, selects the default; a negative
    // gap means no pause.
    const double gap =
        chapter < int(song.segments.size()) ? song.segments[chapter].gapAfterSeconds : 0;
    return std::max(0.0, gap == 0 ? defaultGap : gap);
}

}  // namespace

PlaybackPlan PlaybackPlan::Make(const InstrumentTrack& track, const std::vector<double>& recSeg,
                                const Songs::SongDefinition* song, double defaultGap) {
    const int count = int(recSeg.size());
    if (count == 0) return {};

    const std::vector<double> recStart = ChapterStarts(recSeg);
    std::vector<bool> audible(count);
    std::vector<double> notesEnd(count);
    for (const PerformanceNote& note : track.Notes) {
        const int i = ChapterOf(recStart, note.Time);
        audible[i] = true;
        notesEnd[i] = std::max(notesEnd[i], note.Time - recStart[i] + note.Duration);
    }

    int last = count - 1;
    while (last >= 0 && !track.IsChapterRecorded(last)) --last;

    std::vector<double> slots = OverviewLengths(track, recSeg);
    for (int i = 0; song && song->chart && i < last; ++i) {
        if (!track.IsChapterRecorded(i)) continue;
        const double trailing =
            std::max(0.0f, song->trailingSeconds) * ChapterTiming{*song, i}.Factor();
        // Trimming stops where the last note stops sounding, and cannot lengthen the slot: with a
        // slot of 10 s, notes until 7 and 4 s of trailing silence, 6 gives way to 7. The pause is
        // added after that.
        const double trimmed = std::min(slots[i], std::max(notesEnd[i], slots[i] - trailing));
        slots[i] = trimmed + GapAfter(*song, i, defaultGap);
    }

    PlaybackPlan plan{PlaybackCompaction::Compact(recSeg, slots, track.Notes), std::move(audible)};
    // The loop above stops before `last`, so this slot still has its untrimmed length.
    plan.recordedEnd = last >= 0 ? plan.starts[last] + slots[last] : plan.total;
    return plan;
}

double PlaybackPlan::TimeOf(double time, const std::vector<double>& lengths) const {
    const std::vector<double> from = ChapterStarts(lengths);
    const size_t chapter = ChapterOf(from, time);
    // The caller's `lengths` may describe more chapters than the plan has; a time in one of those
    // maps to the end.
    if (chapter >= starts.size()) return total;
    const double end = chapter + 1 < starts.size() ? starts[chapter + 1] : total;
    return std::min(starts[chapter] + (time - from[chapter]), end);
}

bool PlaybackPlan::AudibleAt(double time) const {
    // A plan made from no spans has no entries, and ChapterOf would still answer 0.
    return !audible.empty() && audible[ChapterOf(starts, time)];
}

bool PlaybackPlan::RunsIntoSilenceFrom(double time) const {
    return recordedEnd < total - EndSlackSeconds && time < recordedEnd - EndSlackSeconds;
}

std::vector<double> OverviewLengths(const InstrumentTrack& track, std::vector<double> recSeg) {
    for (int i = 0; i < int(recSeg.size()); ++i) {
        if (track.IsChapterRecorded(i)) recSeg[i] = track.GetChapterDuration(i);
    }
    return recSeg;
}

}  // namespace Velmora::Recording
