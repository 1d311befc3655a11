/*
 * Turns the plain integers of a shared note into octave, hole and breath values in range, and a
 * shared chart into the chart notes that the game plays.
 */
#include "game/songcode/SharedSong.h"

#include "engine/base/Math.h"
#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora::Songs::Share {

Octave SharedNote::ClampedOctave() const {
    return Octave(Clamp(octave, 0, HarmonicaLayoutSO::OctaveCount - 1));
}

int SharedNote::ClampedHole() const {
    return Clamp(hole, 0, HarmonicaLayoutSO::HolesPerOctave - 1);
}

BreathDirection SharedNote::Direction() const {
    // Any value but 1 counts as blow.
    return dir == 1 ? BreathDirection::Draw : BreathDirection::Blow;
}

std::vector<Score::ChartNote> SharedSong::ToChartNotes() const {
    std::vector<Score::ChartNote> chart;
    // A take is timed in seconds, and chart notes are in beats.
    if (kind != SharedSongKind::Chart) return chart;
    for (const SharedNote& note : notes) {
        chart.push_back({0, note.start, note.length, note.ClampedOctave(), note.ClampedHole(),
                         note.Direction()});
    }
    return chart;
}

}  // namespace Velmora::Songs::Share
