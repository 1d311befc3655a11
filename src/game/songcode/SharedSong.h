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
    float start = 0;
    float length = 0;
    int octave = 0;
    int hole = 0;
    int dir = 0;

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
