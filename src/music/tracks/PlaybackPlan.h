#pragma once

#include "music/songs/SongDefinition.h"
#include "music/tracks/InstrumentTrack.h"
#include "music/tracks/PlaybackCompaction.h"

namespace Velmora::Recording {

/// A track laid out to be heard as one song.
struct PlaybackPlan : PlaybackCompaction::Compacted {
    std::vector<bool> audible;  ///< for each chapter, whether it has a note
    double recordedEnd = 0;     ///< of the last recorded chapter; `total` when there is none

    /// `recSeg` holds the lengths of the recording spans. In a song with a chart, each recorded
    /// chapter before the last recorded one trades its trailing silence for a short pause, of
    /// `defaultGap` seconds unless the song says otherwise.
    static PlaybackPlan Make(const InstrumentTrack& track, const std::vector<double>& recSeg,
                             const Songs::SongDefinition* song, double defaultGap);

    /// The same place in its chapter as `time` has among chapters of those `lengths`, or the slot's
    /// end if that place was trimmed away.
    double TimeOf(double time, const std::vector<double>& lengths) const;
    bool AudibleAt(double time) const;
    /// Playing on from `time` will run out of recorded chapters before the song ends.
    bool RunsIntoSilenceFrom(double time) const;
};

/// The stored duration of each recorded chapter, and the recording span of each other one.
std::vector<double> OverviewLengths(const InstrumentTrack& track, std::vector<double> recSeg);

}  // namespace Velmora::Recording
