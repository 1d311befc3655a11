#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace Velmora {

/// Turns the mix down just before it would clip, and slowly back up.
class Limiter {
public:
    static constexpr float Ceiling = 0.95f;
    /// How far it looks ahead, and so how much it delays the sound.
    static constexpr size_t LookAheadFrames = 32;

    /// Interleaved stereo, a whole number of look-aheads long.
    void Process(std::span<float> stereo);

private:
    std::array<float, LookAheadFrames * 2> _waiting{};
    float _waitingLimit = 1;  ///< the highest gain that `_waiting` can take
    float _gain = 1;
    int _hold = 0;
};

}  // namespace Velmora
