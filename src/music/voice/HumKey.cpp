/*
 * Estimates a melody's key from the time spent on each pitch class, and moves pitches by octaves
 * toward those the default layout can play. EstimateTonic and BestOctaveShift weigh the whole
 * melody, while SnapToCMajor and FoldIntoRange treat one note at a time. The layout built in
 * TryHole is the one piece of state that outlives a call.
 */
#include "music/voice/HumKey.h"

#include <array>
#include <cmath>
#include <numeric>

namespace Velmora::Songs::Voice::HumTranscriber {
namespace {

// Both ends are in range. The span is wider than an octave, so the loops of FoldIntoRange cannot
// jump across it.
constexpr int RangeLow = 55;
constexpr int RangeHigh = 100;
constexpr float RangeMiddle = 76;

/// A weight for each pitch class.
using Profile = std::array<double, 12>;
/// Seconds sung on each pitch class.
using Histogram = std::array<float, 12>;

// The Krumhansl-Kessler probe-tone profiles, from the tonic up.
constexpr Profile MajorProfile{6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                               2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr Profile MinorProfile{6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                               2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

int PitchClass(int midi) {
    // A remainder takes the sign of its dividend in C++: -1 % 12 is -1, which the second step
    // turns into 11.
    return (midi % 12 + 12) % 12;
}

template <class T>
double Mean(const std::array<T, 12>& weights) {
    return std::accumulate(weights.begin(), weights.end(), 0.0) / 12;
}

/// Pearson's correlation, with the profile laid on `tonic`.
double Correlate(const Histogram& heard, const Profile& profile, int tonic) {
    const double heardMean = Mean(heard);
    const double profileMean = Mean(profile);
    double covariance = 0, heardVariance = 0, profileVariance = 0;
    for (int i = 0; i < 12; ++i) {
        // The histogram is read from the tonic up: for tonic 9, step 3 reads class 0.
        const double h = heard[PitchClass(tonic + i)] - heardMean;
        const double p = profile[i] - profileMean;
        covariance += h * p;
        heardVariance += h * h;
        profileVariance += p * p;
    }
    // Without segments, or with equal time on all classes, the variance is 0 and the quotient
    // would be undefined.
    return heardVariance > 0 ? covariance / std::sqrt(heardVariance * profileVariance) : 0;
}

}  // namespace

int EstimateTonic(const Segments& segments) {
    Histogram heard{};
    for (const Seg& segment : segments) heard[PitchClass(segment.midi)] += segment.Duration();

    int answer = 0;
    double best = -INFINITY;
    const auto consider = [&](double fit, int tonic) {
        // A tie keeps the earlier candidate, so an empty melody, where every fit is 0, answers 0.
        if (fit > best) {
            best = fit;
            answer = PitchClass(tonic);
        }
    };
    for (int tonic = 0; tonic < 12; ++tonic) {
        consider(Correlate(heard, MajorProfile, tonic), tonic);
        // The relative major lies three semitones up: A minor, 9, answers 12, which wraps to 0 for
        // C.
        consider(Correlate(heard, MinorProfile, tonic), tonic + 3);
    }
    return answer;
}

int SnapToCMajor(int midi) {
    const int key = PitchClass(midi);
    return key == 1 || key == 3 || key == 6 || key == 8 || key == 10 ? midi - 1 : midi;
}

int BestOctaveShift(const Segments& segments) {
    int bestShift = 0;
    float best = -INFINITY;
    for (int shift = -36; shift <= 36; shift += 12) {
        float total = 0, inside = 0, weighted = 0;
        for (const Seg& segment : segments) {
            const int midi = segment.midi + shift;
            total += segment.Duration();
            if (midi >= RangeLow && midi <= RangeHigh) inside += segment.Duration();
            weighted += float(midi) * segment.Duration();
        }
        if (total <= 0) continue;
        // Range outweighs centring: an average 12 semitones off the middle costs 0.024, as much as
        // 2.4% of the singing time falling out of range.
        const float score = inside / total - 0.002f * std::abs(weighted / total - RangeMiddle);
        if (score > best) {
            best = score;
            bestShift = shift;
        }
    }
    return bestShift;
}

int FoldIntoRange(int midi) {
    while (midi < RangeLow) midi += 12;
    while (midi > RangeHigh) midi -= 12;
    // A note in range may still lack a hole; the octave above is then tried before the one below.
    return TryHole(midi) ? midi : TryHole(midi + 12) ? midi + 12 : midi - 12;
}

std::optional<HarmonicaLayoutSO::Fingering> TryHole(int midi) {
    const auto pitch = Instruments::Harmonica::PitchFromMidi(midi);
    static const HarmonicaLayoutSO HoleOf = HarmonicaLayoutSO::Default();
    return pitch ? HoleOf.Find(*pitch) : std::nullopt;
}

}  // namespace Velmora::Songs::Voice::HumTranscriber
