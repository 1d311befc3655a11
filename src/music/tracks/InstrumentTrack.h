#pragma once

#include <map>
#include <utility>
#include <vector>

#include "music/tracks/PerformanceNote.h"

namespace Velmora::Recording {

/// Everything recorded for one song.
class InstrumentTrack {
public:
    /// Of all chapters, by time; notes at the same time keep their order.
    std::vector<PerformanceNote> Notes;

    bool IsChapterRecorded(int chapterIndex) const;
    /// Seconds; 0 for a chapter that is not recorded.
    double GetChapterDuration(int chapterIndex) const;
    const std::map<int, double>& ChapterDurations() const { return _chapterDurations; }
    void MarkChapterRecorded(int chapterIndex, double actualDuration);

    /// Puts `take` in place of the notes that start in [from, to).
    void ReplaceRange(double from, double to, const std::vector<PerformanceNote>& take);
    /// Replaces everything. `chapters` holds (index, duration).
    void LoadFrom(std::vector<PerformanceNote> notes,
                  const std::vector<std::pair<int, double>>& chapters);

    /// Whether `a` starts before `b`.
    static bool CompareByTime(const PerformanceNote& a, const PerformanceNote& b) {
        return a.Time < b.Time;
    }

private:
    std::map<int, double> _chapterDurations;
};

}  // namespace Velmora::Recording
