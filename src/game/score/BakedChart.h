#pragma once

#include <limits>
#include <vector>

#include "music/songs/HarmonicaLayoutSO.h"
#include "music/songs/SongDefinition.h"

namespace Velmora::Score {

inline constexpr int Columns = HarmonicaLayoutSO::HoleCount;

/// A chart note in the song times of a take.
struct Baked {
    static constexpr double None = std::numeric_limits<double>::max();

    double hit = 0;            ///< when it is to be played
    double tailEnd = 0;        ///< when its length ends
    double nextHit = None;     ///< of the next note in its lane
    double nextAnyHit = None;  ///< of its chapter's next later note, in any lane
    int column = 0;            ///< the lane: octave times 4, plus the hole
    int chapter = 0;           ///< within the song's chapters
    int index = 0;             ///< among its chapter's notes as they are written, from 1
    BreathDirection dir = BreathDirection::Blow;

    bool HasNext() const { return nextHit < None; }
    bool HasNextAny() const { return nextAnyHit < None; }
};

/// A song's chart, timed on the clock's recording layout.
struct BakedChart {
    std::vector<Baked> notes;  ///< by `hit`
    std::vector<double> chapterStarts;
    /// For each chapter, when its last note ends or the piano last strikes; at least its start.
    std::vector<double> contentEnds;
    float fallSeconds = 2.5f;   ///< from the lane's top to the judge line
    float trailingSeconds = 3;  ///< after the content ends, before the take does

    /// Empty without a song or a chart.
    static BakedChart Bake(const Songs::SongDefinition* song);

    // 0 for a chapter that the song does not have.
    double StartOf(int chapter) const;
    double ContentEndOf(int chapter) const;
};

}  // namespace Velmora::Score
