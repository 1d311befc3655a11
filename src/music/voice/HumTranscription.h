#pragma once

#include <vector>

#include "music/songs/Charts.h"

namespace Velmora::Songs::Voice {

/// A hummed melody as a chart in C.
struct HumTranscription {
    float bpm = 0;                        ///< 0 when no melody was found
    std::vector<Score::ChartNote> notes;  ///< on chapter 0, in half-beat steps
    float totalBeats = 0;                 ///< the end of the last note
    int keyShift = 0;                     ///< the tonic's pitch class, subtracted to reach C
    int rawNoteCount = 0;                 ///< segments found, before key handling

    // One entry for each of `notes`: its seconds in the recording and its final MIDI number.
    std::vector<float> debugStart;
    std::vector<float> debugEnd;
    std::vector<int> debugMidi;

    bool IsEmpty() const { return notes.empty(); }
};

}  // namespace Velmora::Songs::Voice
