#pragma once

#include "music/songs/HarmonicaLayoutSO.h"
#include "music/songs/SongDefinition.h"
#include "music/tracks/InstrumentTrack.h"

/// Turns a chart into the track that a perfect guided take of every chapter would store.
namespace Velmora::Recording::ChartTrackBaker {

struct Baked {
    std::vector<PerformanceNote> notes;            ///< by time
    std::vector<std::pair<int, double>> chapters;  ///< index and duration of every chapter
};

/// What a chapter's seconds are multiplied by to bring them to the song's base tempo.
double Factor(const Songs::SongDefinition& song, int chapter);

/// Empty without a layout or a chart. `introOutro` is the session's.
Baked Bake(const Songs::SongDefinition& song, const HarmonicaLayoutSO* layout, float introOutro);
InstrumentTrack BakeTrack(const Songs::SongDefinition& song, const HarmonicaLayoutSO* layout,
                          float introOutro);

}  // namespace Velmora::Recording::ChartTrackBaker
