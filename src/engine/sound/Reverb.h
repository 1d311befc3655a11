#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace Velmora {

/// A small warm room at 48 kHz: two diffusers feeding eight delay lines that echo into each other.
class Reverb {
public:
    /// Adds the room's answer to `send` onto `stereo`, which is interleaved and twice as long.
    void Process(std::span<const float> send, std::span<float> stereo);

private:
    static constexpr size_t LineCount = 8;
    static constexpr size_t History = 4096;
    using Line = std::array<float, History>;

    float Diffuse(float input);

    std::array<Line, 2> _diffusers{};
    std::array<Line, LineCount> _lines{};
    std::array<float, LineCount> _damped{};
    float _warmed = 0;
    size_t _now = 0;
    size_t _framesToRing = 0;  ///< once 0 the room is silent and costs nothing
};

}  // namespace Velmora
