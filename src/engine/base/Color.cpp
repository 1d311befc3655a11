/*
 * Makes colours from hue, saturation and value, rounds them to bytes and blends them.
 */
#include "engine/base/Color.h"

#include "engine/base/Math.h"

namespace Velmora {

Color Color::FromHsv(float hue, float saturation, float value) {
    const float sextant = (hue - std::floor(hue)) * 6;
    // At full saturation a hue of 1/3 is sextant 2: `k` is 1, 5 and 3, which gives pure green.
    const auto channel = [&](float phase) {
        const float k = std::fmod(phase + sextant, 6.0f);
        return value * (1 - saturation * Clamp01(std::min(k, 4 - k)));
    };
    return {channel(5), channel(3), channel(1), 1};
}

Color32 Color::ToBytes() const {
    // Adding a half rounds to nearest, so 0.5 becomes 128. Glow above 1 is cut off.
    const auto byte = [](float channel) { return uint8_t(Clamp01(channel) * 255 + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
            Lerp(from.a, to.a, t)};
}

}  // namespace Velmora
