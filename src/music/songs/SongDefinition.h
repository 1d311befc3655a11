#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "music/songs/Charts.h"

namespace Velmora::Songs {

/// A song and its timing. Each chapter's span is an intro, in which the first notes fall into
/// view, and then a body that starts at the chapter's beat 0.
class SongDefinition final : public Tracked {
public:
    /// One chapter.
    struct Segment {
        std::string label;
        int bars = 0;       ///< the body's length when `defineByBars`
        float seconds = 0;  ///< and otherwise
        /// The pause after it in playback; 0 is the session's default, less than 0 runs on.
        float gapAfterSeconds = 0;
    };
    /// Holds until the next one, into later chapters too. Ignored unless `bpm` is positive.
    struct TempoChange {
        int chapter = 0;
        float beat = 0;  ///< within `chapter`
        float bpm = 0;   ///< beats a minute
    };

    std::string id = "song";
    std::string displayName = "Song";
    bool isCustomize = false;  ///< the player's own: one chapter of `customizeSeconds`
    float customizeSeconds = 240;
    float bpm = 120;  ///< beats a minute, the song's base tempo
    int beatsPerBar = 4;
    float leadInSeconds = 2.5f;  ///< at the start of each chapter, before its first beat
    float fallSeconds = 2.5f;    ///< for a falling note to reach the judge line
    float trailingSeconds = 3;   ///< from a chapter's last note to the end of a guided take
    std::vector<TempoChange> tempoChanges;
    bool defineByBars = true;
    std::vector<Segment> segments;
    std::optional<Score::SongChart> chart;  ///< makes a take guided
    std::optional<ChordChart> chordChart;
    std::optional<PianoChart> pianoChart;  ///< when it has notes, played instead of the chords

    /// At least 1.
    int SegmentCount() const;
    /// At the base tempo; 0 without a tempo or a metre.
    float SecondsPerBar() const;
    /// From a chapter's start to its beat 0.
    float IntroSeconds() const;
    /// Always positive.
    float BpmAt(int chapter, float beat) const;
    /// From the chapter's beat 0 to `toBeat`; 0 for an earlier beat.
    double ChapterBeatSeconds(int chapter, float toBeat) const;
    /// The inverse of `ChapterBeatSeconds`; negative before beat 0.
    double ChapterBeatAt(int chapter, double seconds) const;
    /// The length of every chapter's span, intro included.
    std::vector<float> SegmentSeconds() const;

private:
    /// Those after the chapter's beat 0, by beat.
    std::vector<TempoChange> ChangesWithin(int chapter) const;
};

}  // namespace Velmora::Songs
