#pragma once

#include <cstdint>

namespace Velmora {

/// Eight bits a channel, as pictures store it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

/// An sRGB colour with straight alpha. Channels above 1 glow.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color From(Color32 c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    /// From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return From({uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)}).WithAlpha(alpha);
    }
    /// Hue in turns.
    static Color FromHsv(float hue, float saturation, float value);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;

    Color32 ToBytes() const;
};

Color Lerp(Color from, Color to, float t);

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

}  // namespace Velmora
