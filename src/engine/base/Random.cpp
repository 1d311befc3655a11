/*
 * A seeded generator's integer range, and free functions that all draw from one shared generator.
 * That one lasts a single run, so a seed set before the run's reset is lost and the sequence
 * starts from seed 0.
 */
#include "engine/base/Random.h"

#include "engine/base/PerRun.h"

namespace Velmora {

int SeededRandom::RangeInt(int low, int end) {
    if (end <= low) return low;
    // Widened to 64 bits, as the span of -2000000000 to 2000000000 overflows an int.
    return int(low + int64_t(NextBits() % uint64_t(int64_t(end) - low)));
}

namespace Random {
namespace {
PerRun<SeededRandom> shared;
}

void Seed(uint64_t seed) {
    *shared = SeededRandom(seed);
}

float Value() {
    return shared->NextFloat();
}

float Range(float low, float high) {
    return shared->Range(low, high);
}

int RangeInt(int low, int end) {
    return shared->RangeInt(low, end);
}

Vec2 InUnitDisc() {
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float radius = std::sqrt(Value());
    const float angle = Value() * Tau;
    return radius * Vec2(std::cos(angle), std::sin(angle));
}

}  // namespace Random
}  // namespace Velmora
