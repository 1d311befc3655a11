#pragma once

#include <string>
#include <vector>

#include "music/songs/Charts.h"

namespace Velmora::Songs::Share {

enum class SharedSongKind {
    Chart = 0,  ///< falling notes, timed in beats
    Take = 1,   ///< a recorded performance, timed in seconds
};

struct SharedNote {
    float start = 0;   ///< beats in a chart, seconds in a take
    float length = 0;  ///< in the same unit
    int octave = 0;    ///< 0 to 2, an `Octave`
    int hole = 0;      ///< 0 to 3 within the octave
    int dir = 0;       ///< a `BreathDirection`: 0 blow, 1 draw

    // The three above, brought into range.
    Octave ClampedOctave() const;
    int ClampedHole() const;
    BreathDirection Direction() const;

    bool operator==(const SharedNote&) const = default;
};

/// A song as it travels between players.
struct SharedSong {
    std::string name;
    SharedSongKind kind = SharedSongKind::Take;
    float bpm = 0;      ///< of a chart
    float seconds = 0;  ///< the length of a take
    std::vector<SharedNote> notes;

    bool HasNotes() const { return !notes.empty(); }
    /// All on chapter 0; none for a take.
    std::vector<Score::ChartNote> ToChartNotes() const;

    bool operator==(const SharedSong&) const = default;
};

}  // namespace Velmora::Songs::Share
