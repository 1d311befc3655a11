#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velmora {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Tau = 2 * Pi;

constexpr float Radians(float degrees) {
    return degrees * (Pi / 180);
}
constexpr float Degrees(float radians) {
    return radians * (180 / Pi);
}

/// Unlike `std::clamp`, defined when `low` exceeds `high`; NaN gives `low`.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return !(value >= low) ? low : value > high ? high : value;
}

template <class T>
constexpr T Clamp01(T value) {
    return Clamp<T>(value, 0, 1);
}

/// `t` is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// 3t^2 - 2t^3 of the clamped `t`.
constexpr float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Steps toward `target` by at most `step`, stopping exactly on it.
float MoveTowards(float value, float target, float step);

/// The share of the remaining distance that exponential smoothing at `rate` covers in `dt`.
/// A rate of 0 or less jumps.
float SmoothingFactor(float rate, float dt);

template <class T>
T Approach(const T& value, const T& target, float rate, float dt) {
    return value + (target - value) * SmoothingFactor(rate, dt);
}

/// A critically damped spring that never passes its target. `velocity` is its state.
float SmoothDamp(float value, float target, float& velocity, float smoothSeconds, float dt);

/// Equal to within a millionth of the larger magnitude.
bool Approximately(float a, float b);

/// Toward zero; saturates, and NaN gives 0. For any value that came from outside.
int TruncateToInt(double value);
/// Halves go to the even neighbour; saturates, and NaN gives 0.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

float DecibelsToGain(float decibels);

/// Smooth two-dimensional gradient noise, within 0..1 and 0.5 at whole coordinates.
float Perlin(float x, float y);

}  // namespace Velmora
