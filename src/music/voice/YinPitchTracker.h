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

/// The defaults suit a voice at 16 kHz.
struct Settings {
    int sampleRate = 16000;   ///< Hz
    int window = 1024;        ///< samples compared with themselves, a lag later
    int hop = 320;            ///< samples from one frame to the next; at most `window`
    float fMin = 70;          ///< Hz, the lowest pitch looked for
    float fMax = 1100;        ///< Hz, the highest
    float threshold = 0.15f;  ///< of the normalised difference, 0 to 1, below which a dip counts
    float gateDb = -32;       ///< dB below the loud level, under which a frame gets no pitch
};

/// A frame for every `hop` samples, which must be finite.
std::vector<Frame> Track(std::span<const float> samples, const Settings& settings);

/// The 95th percentile of the frames' `rms`. There must be at least one.
float LoudLevel(std::span<const Frame> frames);

}  // namespace Velmora::Songs::Voice::YinPitchTracker
