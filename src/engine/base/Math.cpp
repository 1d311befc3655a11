/*
 * Scalar helpers for motion, rounding, loudness and noise. They keep no state of their own:
 * SmoothDamp carries its velocity between calls in the caller's variable. The conversions to int
 * all end in TruncateToInt, which alone deals with NaN and overflow, and Perlin blends the slopes
 * of the four lattice points around a position.
 */
#include "engine/base/Math.h"

#include <cstdint>
#include <limits>

namespace Velmora {
namespace {

/// The lattice point's gradient, one of eight, dotted with the offset from that point.
float LatticeSlope(uint32_t column, uint32_t row, float dx, float dy) {
    uint32_t hash = column * 0x9E3779B1u ^ row * 0x85EBCA77u;
    // Unsigned products wrap by definition. The shift folds high bits into low ones before the
    // last product, whose top three bits pick the slope.
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    static constexpr float Slopes[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                                           {1, 0}, {-1, 0}, {0, 1},  {0, -1}};
    const float* slope = Slopes[hash >> 29];
    return slope[0] * dx + slope[1] * dy;
}

float Quintic(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float MoveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step) return target;
    return target > value ? value + step : value - step;
}

float SmoothingFactor(float rate, float dt) {
    return rate <= 0 ? 1 : Clamp01(1 - std::exp(-rate * dt));
}

float SmoothDamp(float value, float target, float& velocity, float smoothSeconds, float dt) {
    const float omega = 2 / std::max(smoothSeconds, 0.0001f);
    const float x = omega * dt;
    // Approximates exp(-x) and stays within 0..1 for x from 0 up, so a long frame cannot make the
    // spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float offset = value - target;
    const float pull = (velocity + omega * offset) * dt;
    velocity = (velocity - omega * pull) * decay;
    const float next = target + (offset + pull) * decay;
    // Going from 0 to 1, a next of 0.9 is returned; 1.1 has passed the target, so the value lands
    // on it and the spring stops.
    if ((target > value) != (next > target)) return next;
    velocity = 0;
    return target;
}

bool Approximately(float a, float b) {
    // The second term matters near zero: for two zeros the relative tolerance is 0, and nothing is
    // less than that.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                      8 * std::numeric_limits<float>::denorm_min());
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Tested first, because Clamp would turn NaN into the lowest int.
    if (std::isnan(value)) return 0;
    return static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

float DecibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

float Perlin(float x, float y) {
    const float left = std::floor(x), bottom = std::floor(y);
    // Goes through int because converting a negative float straight to unsigned is undefined. As
    // unsigned, column + 1 may wrap.
    const auto column = static_cast<uint32_t>(TruncateToInt(left));
    const auto row = static_cast<uint32_t>(TruncateToInt(bottom));
    const float dx = x - left, dy = y - bottom, u = Quintic(dx);
    const float lower =
        Lerp(LatticeSlope(column, row, dx, dy), LatticeSlope(column + 1, row, dx - 1, dy), u);
    const float upper = Lerp(LatticeSlope(column, row + 1, dx, dy - 1),
                             LatticeSlope(column + 1, row + 1, dx - 1, dy - 1), u);
    return Clamp01(0.5f + 0.65f * Lerp(lower, upper, Quintic(dy)));
}

}  // namespace Velmora
