#pragma once

#include <vector>

#include "music/tracks/PerformanceNote.h"

/// Moves notes from the recording layout, where each chapter has its nominal span, to the playback
/// layout, where it has only its slot.
namespace Velmora::Recording::PlaybackCompaction {

struct Compacted {
    std::vector<PerformanceNote> notes;  ///< by time
    std::vector<double> starts;          ///< of every chapter's slot
    double total = 0;                    ///< seconds, the whole compacted song
};

/// A note beyond its chapter's slot starts at the slot's end, and none is shortened. A chapter
/// without an entry in `playDur` has an empty slot.
Compacted Compact(const std::vector<double>& recSeg, const std::vector<double>& playDur,
                  const std::vector<PerformanceNote>& notes);

/// The last chapter that starts at or before `time`, else 0.
int ChapterOf(const std::vector<double>& starts, double time);

}  // namespace Velmora::Recording::PlaybackCompaction
