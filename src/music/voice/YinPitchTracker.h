#pragma once

#include <span>
#include <vector>

/// Follows the fundamental of a single voice, by the YIN method.
namespace Velmora::Songs::Voice::YinPitchTracker {

struct Frame {
    float f0 = 0;            ///< Hz; 0 for no pitch
    float aperiodicity = 1;  ///< 0 for a perfectly periodic sound
    float rms = 0;           ///< over the whole window
    float rmsShort = 0;      ///< over the hop in the window's middle
};

/// A frame for every `hop` samples, which must be finite; `hop` is at most `window`. Frames more
/// than `gateDb` below the loud level get no pitch.
std::vector<Frame> Track(std::span<const float> samples, int sampleRate, int window, int hop,
                         float fMin, float fMax, float threshold, float gateDb);

/// The 95th percentile of the frames' `rms`. There must be at least one.
float LoudLevel(std::span<const Frame> frames);

}  // namespace Velmora::Songs::Voice::YinPitchTracker
