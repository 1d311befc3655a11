/*
 * Derives a tempo from the typical interval between starts, then rounds starts and lengths to half
 * beats of that tempo. PlaceOnBeats runs the steps in order, and each needs the one before: unit,
 * tempo, beat positions, notes, and last the refit, which reads the finished length in beats.
 */
#include "music/voice/HumRhythm.h"

#include <array>

#include "engine/base/Math.h"
#include "music/voice/HumKey.h"

namespace Velmora::Songs::Voice::HumTranscriber {
namespace {

// Seconds.
constexpr float DefaultUnit = 0.5f;
constexpr float ShortestInterval = 0.12f;
constexpr float LongestInterval = 2.5f;

// The histogram spans those intervals in tenths of a doubling.
constexpr float BinWidth = 0.1f;
// From 0.12 to 2.5 seconds is log2(20.8), about 4.38 doublings, so 44 bins cover it.
constexpr int BinCount = 44;

int BinOf(float logInterval) {
    return Clamp(int((logInterval - std::log2(ShortestInterval)) / BinWidth), 0, BinCount - 1);
}

// Half votes for the neighbours let intervals on both sides of a bin's edge support each other. On
// a tie the first maximum wins, which is the shorter interval.
int PeakBin(std::span<const float> logIntervals) {
    std::array<float, BinCount> smoothed{};
    for (float interval : logIntervals) {
        const int bin = BinOf(interval);
        smoothed[bin] += 1;
        if (bin > 0) smoothed[bin - 1] += 0.5f;
        if (bin + 1 < BinCount) smoothed[bin + 1] += 0.5f;
    }
    return int(std::ranges::max_element(smoothed) - smoothed.begin());
}

// A unit of 0.3 s gives 200, halved to 100, so the unit then lasts half a beat. The limits are
// more than a factor of two apart, so the second loop cannot undo the first.
float TempoOf(float unit) {
    float bpm = 60 / unit;
    while (bpm > 150) bpm /= 2;
    while (bpm < 55) bpm *= 2;
    return float(RoundToInt(bpm));
}

/// Where each segment starts. The grid follows a singer who speeds up or slows down.
std::vector<float> BeatPositions(const Segments& segments, float beatSeconds) {
    std::vector<float> beats{0};
    float tracked = beatSeconds;
    for (size_t k = 1; k < segments.size(); ++k) {
        const float interval = segments[k].start - segments[k - 1].start;
        // At 0.5 s a beat, an interval of 0.6 s is 2.4 half beats, rounded to 2, one beat. The
        // minimum of one half beat keeps the positions strictly rising.
        const float step = 0.5f * float(std::max(1, RoundToInt(interval / (tracked * 0.5f))));
        beats.push_back(beats.back() + step);
        // Longer steps may contain a pause, so they leave the tempo estimate alone.
        if (step <= 2) {
            // In the same example the estimate moves 15% of the way from 0.5 to 0.6, to 0.515. The
            // clamp limits the drift to a quarter of the first tempo.
            tracked += (interval / step - tracked) * 0.15f;
            tracked = Clamp(tracked, 0.75f * beatSeconds, 1.25f * beatSeconds);
        }
    }
    return beats;
}

/// So that the chart lasts as long as the hum did.
void RefitTempo(const Segments& segments, HumTranscription& result) {
    const float span = segments.back().end - segments.front().start;
    if (result.notes.size() < 2 || span <= 0.5f) return;
    // For example, 16 beats over 10 s give 96. The notes keep their beats, and a result outside
    // the limits leaves the earlier tempo in place.
    const float bpm = result.totalBeats * 60 / span;
    if (bpm >= 40 && bpm <= 200) result.bpm = float(RoundToInt(bpm));
}

}  // namespace

float EstimateUnit(const Segments& segments) {
    std::vector<float> logIntervals;
    for (size_t k = 1; k < segments.size(); ++k) {
        const float interval = segments[k].start - segments[k - 1].start;
        if (interval > ShortestInterval && interval < LongestInterval) {
            logIntervals.push_back(std::log2(interval));
        }
    }
    if (logIntervals.size() < 2) return DefaultUnit;

    // The peak owes its height to at least one interval this near to it.
    const int peak = PeakBin(logIntervals);
    float sum = 0, count = 0;
    for (float interval : logIntervals) {
        if (std::abs(BinOf(interval) - peak) > 1) continue;
        sum += interval;
        ++count;
    }
    // The mean was taken over logarithms, so this is the geometric mean of the intervals near the
    // peak.
    return std::exp2(sum / count);
}

void PlaceOnBeats(const Segments& segments, HumTranscription& result) {
    result.bpm = TempoOf(EstimateUnit(segments));
    const float beatSeconds = 60 / result.bpm;
    const std::vector<float> beats = BeatPositions(segments, beatSeconds);

    for (size_t k = 0; k < segments.size(); ++k) {
        const Seg& segment = segments[k];
        const auto fingering = TryHole(segment.midi);
        // Positions were computed for all segments, so skipping one without a hole leaves a gap
        // and does not move later notes.
        if (!fingering) continue;
        float length = 0.5f * float(RoundToInt(segment.Duration() / (beatSeconds * 0.5f)));
        if (k + 1 < segments.size()) length = std::min(length, beats[k + 1] - beats[k]);
        // This cannot cause an overlap, as neighbouring positions are at least half a beat apart.
        length = std::max(length, 0.5f);

        result.notes.push_back({.beat = beats[k],
                                .beats = length,
                                .octave = fingering->octave,
                                .hole = fingering->hole,
                                .dir = fingering->direction});
        // These lists grow together with `notes`, so one index serves them all.
        result.debugStart.push_back(segment.start);
        result.debugEnd.push_back(segment.end);
        result.debugMidi.push_back(segment.midi);
        result.totalBeats = std::max(result.totalBeats, beats[k] + length);
    }
    RefitTempo(segments, result);
}

}  // namespace Velmora::Songs::Voice::HumTranscriber
