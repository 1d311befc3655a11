#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace Velmora {

/// The same seed gives the same sequence on every machine.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed = 0) : _state(seed) {}

    uint64_t NextBits() {
        uint64_t z = _state += 0x9E3779B97F4A7C15u;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9u;
        z = (z ^ z >> 27) * 0x94D049BB133111EBu;
        return z ^ z >> 31;
    }
    /// Uniform in [0, 1).
    double NextDouble() { return double(NextBits() >> 11) * 0x1p-53; }
    /// Uniform in [0, 1).
    float NextFloat() { return float(NextBits() >> 40) * 0x1p-24f; }
    float Range(float low, float high) { return low + (high - low) * NextFloat(); }
    /// Uniform in [low, end); `low` when that is empty.
    int RangeInt(int low, int end);

private:
    uint64_t _state;
};

/// The game's shared generator, seeded by the host.
namespace Random {

void Seed(uint64_t seed);
float Value();
float Range(float low, float high);
int RangeInt(int low, int end);
Vec2 InUnitDisc();

}  // namespace Random
}  // namespace Velmora
