/*
 * Turns a song's tempo and bars into seconds and back. BpmAt finds the tempo in force at a beat;
 * ChapterBeatSeconds and ChapterBeatAt both start from it at beat 0 and walk the same sorted
 * changes, which keeps them inverse to each other. SegmentSeconds puts the intro in front of each
 * body. Values that are not positive are replaced by fallbacks where they are used, and the song's
 * fields stay as they are.
 */
#include "music/songs/SongDefinition.h"

#include <cstdint>
#include <limits>

#include "engine/base/Math.h"

namespace Velmora::Songs {

namespace {
constexpr float FallbackBpm = 120;
constexpr float FallbackFallSeconds = 2.5f;
constexpr float FallbackBodySeconds = 90;
constexpr float FallbackCustomSeconds = 240;

double SecondsOf(float beats, float bpm) {
    return double(beats) * 60 / bpm;
}
}  // namespace

int SongDefinition::SegmentCount() const {
    // A song without segments counts as one chapter, in step with the single span that
    // `SegmentSeconds` gives it.
    return isCustomize ? 1 : std::max(int(segments.size()), 1);
}

float SongDefinition::SecondsPerBar() const {
    return bpm > 0 && beatsPerBar > 0 ? float(beatsPerBar) * 60 / bpm : 0;
}

float SongDefinition::IntroSeconds() const {
    // The longer time wins, so that a note on beat 0 can fall the whole way: a lead-in of 1 with a
    // fall of 2.5 gives 2.5.
    return std::max(leadInSeconds, fallSeconds > 0 ? fallSeconds : FallbackFallSeconds);
}

float SongDefinition::BpmAt(int chapter, float beat) const {
    float result = bpm > 0 ? bpm : FallbackBpm;
    int64_t bestKey = std::numeric_limits<int64_t>::min();
    for (const TempoChange& change : tempoChanges) {
        const bool reached =
            change.chapter < chapter || (change.chapter == chapter && change.beat <= beat);
        // Chapter and thousandths of a beat form one sortable number: chapter 1, beat 2.5 is
        // 1,002,500. This orders changes correctly while beats stay below 1000. Of two equal keys
        // the first one stays.
        const int64_t key = int64_t(change.chapter) * 1'000'000 + TruncateToInt(change.beat * 1000);
        if (change.bpm > 0 && reached && key > bestKey) {
            result = change.bpm;
            bestKey = key;
        }
    }
    return result;
}

std::vector<SongDefinition::TempoChange> SongDefinition::ChangesWithin(int chapter) const {
    std::vector<TempoChange> changes;
    for (const TempoChange& change : tempoChanges) {
        // A change on beat 0 is left out, because the callers already have it from `BpmAt(chapter,
        // 0)`.
        if (change.chapter == chapter && change.beat > 0 && change.bpm > 0)
            changes.push_back(change);
    }
    std::ranges::stable_sort(changes, {}, &TempoChange::beat);
    return changes;
}

double SongDefinition::ChapterBeatSeconds(int chapter, float toBeat) const {
    if (toBeat <= 0) return 0;
    float tempo = BpmAt(chapter, 0), beat = 0;
    double seconds = 0;
    for (const TempoChange& change : ChangesWithin(chapter)) {
        if (change.beat >= toBeat) break;
        // At 120 bpm with a change to 60 on beat 4, beat 6 lies at 2 seconds for the first four
        // beats plus 2 for the other two, so 4.
        seconds += SecondsOf(change.beat - beat, tempo);
        tempo = change.bpm;
        beat = change.beat;
    }
    return seconds + SecondsOf(toBeat - beat, tempo);
}

double SongDefinition::ChapterBeatAt(int chapter, double seconds) const {
    float tempo = BpmAt(chapter, 0), beat = 0;
    double elapsed = 0;
    for (const TempoChange& change : ChangesWithin(chapter)) {
        const double changeAt = elapsed + SecondsOf(change.beat - beat, tempo);
        // With that same change, 4 seconds is past the 2 at which it falls, giving (4 - 2) * 60 /
        // 60 + 4 = 6. A negative time stops at the first change and counts back at the opening
        // tempo: -1 second at 120 is beat -2.
        if (seconds < changeAt) break;
        elapsed = changeAt;
        tempo = change.bpm;
        beat = change.beat;
    }
    return (seconds - elapsed) * tempo / 60 + beat;
}

std::vector<float> SongDefinition::SegmentSeconds() const {
    if (isCustomize) return {customizeSeconds > 0 ? customizeSeconds : FallbackCustomSeconds};
    if (segments.empty()) return {FallbackBodySeconds};

    std::vector<float> spans;
    for (const Segment& segment : segments) {
        const float beats = float(int64_t(segment.bars) * beatsPerBar);
        // One span is added per segment, so `spans.size()` is the index of the chapter being
        // measured.
        const float body =
            defineByBars ? float(ChapterBeatSeconds(int(spans.size()), beats)) : segment.seconds;
        spans.push_back(IntroSeconds() + (body > 0 ? body : FallbackBodySeconds));
    }
    return spans;
}

}  // namespace Velmora::Songs
