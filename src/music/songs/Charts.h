#pragma once

#include <string>
#include <vector>

#include "music/songs/HarmonicaInputId.h"
#include "music/songs/Pitch.h"

// Beats count from 0 within each chapter. A chart's `source` is the text that it was written as;
// playing never reads it.
namespace Velmora::Score {

struct ChartNote {
    int chapter = 0;  ///< from 0
    float beat = 0;
    float beats = 0;  ///< length
    Octave octave = Octave::Low;
    int hole = 0;  ///< within the octave
    BreathDirection dir = BreathDirection::Blow;

    /// Its lane, 0 to 11 from left to right.
    int Column() const { return int(octave) * HarmonicaInputId::HolesPerOctave + hole; }

    bool operator==(const ChartNote&) const = default;
};

/// The falling notes.
struct SongChart {
    std::string source;
    std::vector<ChartNote> notes;
};

}  // namespace Velmora::Score

namespace Velmora::Songs {

/// The harmony, which the accompanist turns into piano notes.
struct ChordChart {
    enum class AccompPattern { Arp, Block };
    struct ChordEvent {
        int chapter = 0;
        float beat = 0;
        std::string chord;  ///< "C", "Am"
        AccompPattern pattern = AccompPattern::Arp;

        bool operator==(const ChordEvent&) const = default;
    };

    std::string source;
    std::vector<ChordEvent> events;
};

// The piano's range as MIDI numbers: A0 to C8.
inline constexpr int LowestPianoKey = 21;
inline constexpr int HighestPianoKey = 108;

/// A piano part that is played as written.
struct PianoChart {
    struct PianoNote {
        int chapter = 0;
        float beat = 0;
        std::string note;  ///< "C2", "F4"

        bool operator==(const PianoNote&) const = default;
    };

    std::string source;
    std::vector<PianoNote> notes;
};

}  // namespace Velmora::Songs
