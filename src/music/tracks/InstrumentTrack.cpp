/*
 * Keeps one list of notes in time order beside a map of chapter durations. ReplaceRange and
 * LoadFrom sort again after each change, but ReplaceRange leaves the durations alone, so
 * MarkChapterRecorded is a separate step for the caller.
 */
#include "music/tracks/InstrumentTrack.h"

#include <algorithm>

namespace Velmora::Recording {

bool InstrumentTrack::IsChapterRecorded(int chapterIndex) const {
    return _chapterDurations.contains(chapterIndex);
}

double InstrumentTrack::GetChapterDuration(int chapterIndex) const {
    const auto found = _chapterDurations.find(chapterIndex);
    return found == _chapterDurations.end() ? 0 : found->second;
}

void InstrumentTrack::MarkChapterRecorded(int chapterIndex, double actualDuration) {
    // A negative or NaN duration is stored as 0, and the chapter still counts as recorded.
    _chapterDurations[chapterIndex] = actualDuration > 0 ? actualDuration : 0;
}

void InstrumentTrack::ReplaceRange(double from, double to,
                                   const std::vector<PerformanceNote>& take) {
    // The end is exclusive, so a note exactly at `to`, such as the next chapter's first, survives.
    std::erase_if(Notes,
                  [&](const PerformanceNote& note) { return note.Time >= from && note.Time < to; });
    Notes.insert(Notes.end(), take.begin(), take.end());
    std::ranges::stable_sort(Notes, CompareByTime);
}

void InstrumentTrack::LoadFrom(std::vector<PerformanceNote> notes,
                               const std::vector<std::pair<int, double>>& chapters) {
    Notes = std::move(notes);
    std::ranges::stable_sort(Notes, CompareByTime);
    _chapterDurations.clear();
    for (const auto& [index, duration] : chapters) MarkChapterRecorded(index, duration);
}

}  // namespace Velmora::Recording
