/*
 * Smooths each frame of the send, passes it through the diffusers and writes it into the delay
 * lines, together with what those lines held earlier, damped, scaled and mixed. `_now` is the one
 * clock for all the buffers, so it moves on only after a frame has been read and written
 * everywhere.
 */
#include "engine/sound/Reverb.h"

#include <algorithm>
#include <cmath>

namespace Velmora {
namespace {

constexpr size_t DiffuserDelays[] = {241, 587};
// No two share a factor, so their echoes seldom coincide. None may exceed `History`, or a read
// would find a newer sample than it asks for.
constexpr size_t LineDelays[] = {887, 1123, 1361, 1607, 1871, 2179, 2477, 2803};
constexpr float DecayFrames = 40'000;  ///< to fall by 60 dB
constexpr size_t RingFrames = 96'000;
constexpr float Diffusion = 0.6f;
constexpr float InputBrightness = 0.4f;
constexpr float EchoBrightness = 0.65f;
constexpr float OutputGain = 0.28f;  ///< makes the answer about as loud as the send
/// Keeps a dying tail out of the denormal numbers, which are very slow.
constexpr float Floor = 1e-15f;

const auto Feedback = [] {
    std::array<float, std::size(LineDelays)> gains;
    for (size_t i = 0; i < gains.size(); ++i) {
        // A factor of 0.001 is -60 dB, and each line takes its share of that per pass: about 0.86
        // for 887 frames and 0.62 for 2803, so that all die away at the same rate.
        gains[i] = std::pow(0.001f, float(LineDelays[i]) / DecayFrames);
    }
    return gains;
}();

}  // namespace

float Reverb::Diffuse(float input) {
    for (size_t i = 0; i < _diffusers.size(); ++i) {
        // In the first frames the subtraction wraps, which still gives the right place because
        // 4096 divides the range of `size_t`.
        const float delayed = _diffusers[i][(_now - DiffuserDelays[i]) % History];
        const float stored = input + delayed * Diffusion;
        _diffusers[i][_now % History] = stored;
        input = delayed - stored * Diffusion;
    }
    return input;
}

void Reverb::Process(std::span<const float> send, std::span<float> stereo) {
    if (std::ranges::any_of(send, [](float sample) { return sample != 0; })) {
        // Any sound in the block starts the count again, at two seconds.
        _framesToRing = RingFrames;
    }
    if (_framesToRing == 0) return;
    _framesToRing -= std::min(_framesToRing, send.size());

    for (size_t frame = 0; frame < send.size(); ++frame, ++_now) {
        _warmed += (send[frame] + Floor - _warmed) * InputBrightness;
        const float input = Diffuse(_warmed);

        float echo[LineCount];
        float sum = 0;
        for (size_t i = 0; i < LineCount; ++i) {
            const float delayed = _lines[i][(_now - LineDelays[i]) % History];
            _damped[i] += (delayed - _damped[i]) * EchoBrightness;
            echo[i] = _damped[i] * Feedback[i];
            sum += echo[i];
        }
        // A reflection spreads each line over all the others without adding energy.
        const float shared = sum * (2.0f / LineCount);
        for (size_t i = 0; i < LineCount; ++i) {
            _lines[i][_now % History] = echo[(i + 3) % LineCount] - shared + input;
        }
        stereo[frame * 2] += (echo[0] - echo[2] + echo[5] - echo[7]) * OutputGain;
        stereo[frame * 2 + 1] += (echo[1] - echo[3] + echo[4] - echo[6]) * OutputGain;
    }
}

}  // namespace Velmora
