/*
 * Short ways to write notes, inputs, a song and a note matcher. NoteAt and InputAt split a column
 * alike, so the same column and direction name the same place in both.
 */
#pragma once

#include <gmock/gmock.h>

#include "music/songs/SongDefinition.h"

namespace Velmora::Testing {

// Four columns make an octave: column 6 gives Octave(1) and 6 % 4 = 2.
inline Score::ChartNote NoteAt(int chapter, float beat, float beats, int column,
                               BreathDirection dir = BreathDirection::Blow) {
    return {chapter, beat, beats, Octave(column / 4), column % 4, dir};
}

inline std::string InputAt(int column, BreathDirection dir = BreathDirection::Blow) {
    return HarmonicaInputId::Make(Octave(column / 4), column % 4, dir);
}

/// A beat a second, in two chapters of 2.5 + 8 seconds, with an empty chart.
inline Songs::SongDefinition SmallSong() {
    Songs::SongDefinition song;
    song.bpm = 60;
    song.segments = {{.bars = 2}, {.bars = 2}};
    song.chart.emplace();
    return song;
}

/// Matches a `PerformanceNote`.
MATCHER_P2(NoteLasting, time, duration, "") {
    *result_listener << "which starts at " << arg.Time << " and lasts " << arg.Duration;
    // A tolerance, since rounding would defeat an exact comparison.
    return std::abs(arg.Time - time) < 1e-4 && std::abs(arg.Duration - duration) < 1e-4;
}

}  // namespace Velmora::Testing
