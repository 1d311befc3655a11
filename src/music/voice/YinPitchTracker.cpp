#include "music/voice/YinPitchTracker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/base/Math.h"

namespace Velmora::Songs::Voice::YinPitchTracker {
namespace {

/// Four lags side by side, a width that every processor's vector unit has.
using Lanes = float __attribute__((vector_size(16)));
constexpr int LaneCount = sizeof(Lanes) / sizeof(float);
/// As many as leave every running sum in a register.
constexpr int VectorCount = 12;
constexpr int LagBatch = VectorCount * LaneCount;

float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float sample : samples) sum += sample * sample;
    return float(std::sqrt(sum / double(std::max<size_t>(1, samples.size()))));
}

/// The difference function at the batch of lags from `firstLag`. Each lag adds its terms in order,
/// so the result is that of plain summation, bit for bit.
std::array<float, LagBatch> Differences(const float* x, int window, int firstLag) {
    std::array<Lanes, VectorCount> sums{};
    for (const float* end = x + window; x != end; ++x) {
#pragma GCC unroll VectorCount
        for (int i = 0; i < VectorCount; ++i) {
            Lanes lagged;
            std::memcpy(&lagged, x + firstLag + i * LaneCount, sizeof lagged);
            const Lanes difference = lagged - *x;
            sums[i] += difference * difference;
        }
    }
    return std::bit_cast<std::array<float, LagBatch>>(sums);
}

/// Finds the period of one frame after another.
class LagSearch {
public:
    LagSearch(int window, int tauMin, int tauMax, float threshold)
        : _window(window),
          _tauMin(tauMin),
          _tauMax(tauMax),
          _threshold(threshold),
          _padded(window + tauMax + LagBatch),
          _curve(tauMax + 1, 1) {}

    /// `samples` are the window and the longest lag after it.
    void Measure(std::span<const float> samples, int sampleRate, Frame& frame) {
        Normalise(samples);
        int tau = FirstDip();
        tau = tau ? BestMultiple(tau) : LowestPoint();
        if (!tau) return;
        frame.f0 = float(sampleRate) / Refine(tau);
        frame.aperiodicity = _curve[tau];
    }

private:
    void Normalise(std::span<const float> samples) {
        std::ranges::copy(samples, _padded.begin());
        double sum = 0;
        for (int tau = 1; tau <= _tauMax;) {
            for (float difference : Differences(_padded.data(), _window, tau)) {
                if (tau > _tauMax) break;
                sum += difference;
                _curve[tau] = sum > 0 ? float(difference * float(tau) / sum) : 1;
                ++tau;
            }
        }
    }

    /// The bottom of the first dip below the threshold, or 0.
    int FirstDip() const {
        int tau = _tauMin;
        while (tau <= _tauMax && !(_curve[tau] < _threshold)) ++tau;
        if (tau > _tauMax) return 0;
        while (tau < _tauMax && _curve[tau + 1] < _curve[tau]) ++tau;
        return tau;
    }

    /// A strong harmonic makes a dip of its own, at a fraction of the true period.
    int BestMultiple(int tau) const {
        for (int m = 2; m <= 4 && m * tau <= _tauMax; ++m) {
            const int centre = m * tau;
            int lowest = centre;
            for (int t = std::max(_tauMin, centre - 2); t <= std::min(_tauMax, centre + 2); ++t) {
                if (_curve[t] < _curve[lowest]) lowest = t;
            }
            if (_curve[lowest] < _curve[tau] - 0.03f) tau = lowest;
        }
        return tau;
    }

    /// 0 when the curve never falls below its starting value of 1.
    int LowestPoint() const {
        int lowest = 0;
        for (int tau = _tauMin; tau <= _tauMax; ++tau) {
            if (_curve[tau] < _curve[lowest]) lowest = tau;
        }
        return lowest;
    }

    /// Between samples, by a parabola through the neighbours.
    float Refine(int tau) const {
        if (tau <= _tauMin || tau >= _tauMax) return float(tau);
        const float before = _curve[tau - 1], at = _curve[tau], after = _curve[tau + 1];
        const float bend = 2 * (2 * at - before - after);
        return std::abs(bend) > 1e-9f ? float(tau) + (after - before) / bend : float(tau);
    }

    int _window, _tauMin, _tauMax;
    float _threshold;
    std::vector<float> _padded;  ///< the frame, with room for the last batch to overshoot
    std::vector<float> _curve;   ///< the cumulative mean normalised difference, by lag
};

}  // namespace

std::vector<Frame> Track(std::span<const float> samples, const Settings& settings) {
    const auto [sampleRate, window, hop, fMin, fMax, threshold, gateDb] = settings;
    const int tauMax = std::min(TruncateToInt(float(sampleRate) / fMin), window);
    const int tauMin = std::max(2, TruncateToInt(float(sampleRate) / fMax));
    const size_t reach = window + tauMax;
    if (samples.size() < reach) return {};

    std::vector<Frame> frames((samples.size() - reach) / hop + 1);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].rms = Rms(samples.subspan(i * hop, window));
        frames[i].rmsShort = Rms(samples.subspan(i * hop + (window - hop) / 2, hop));
    }

    const float gate = LoudLevel(frames) * DecibelsToGain(gateDb);
    LagSearch search(window, tauMin, tauMax, threshold);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].rms > gate) {
            search.Measure(samples.subspan(i * hop, reach), sampleRate, frames[i]);
        }
    }
    return frames;
}

float LoudLevel(std::span<const Frame> frames) {
    std::vector<float> levels;
    for (const Frame& frame : frames) levels.push_back(frame.rms);
    const auto loud = levels.begin() + int(float(levels.size() - 1) * 0.95f);
    std::ranges::nth_element(levels, loud);
    return *loud;
}

}  // namespace Velmora::Songs::Voice::YinPitchTracker
