/*
 * Paints one repeating tile of cloud cover when it wakes, gives it to the light as a cookie, and
 * from then on moves only the cookie's offset.
 */
#include "game/scenery/CloudShadows.h"

#include "engine/base/Time.h"

namespace Velmora::Game {
namespace {

/// 0..1. A sum of whole waves, so that the tile repeats without a seam; clear at the origin.
float Cover(Vec2 uv) {
    const auto wave = [&](float x, float y, float phase) {
        return std::cos(Tau * (x * uv.x + y * uv.y) + phase);
    };
    const float sum = wave(1, 2, 2.6f) + wave(2, -1, 3.9f) + 0.7f * wave(3, 1, 2.2f) +
                      0.5f * wave(-2, 4, 4.1f) + 0.3f * wave(6, 3, 0.7f);
    // A sum of 0.3 maps to 0 and one of 1.1 to 1 before smoothing.
    return SmoothStep((sum - 0.3f) / 0.8f);
}

}  // namespace

void CloudShadows::Awake() {
    _light = Object().Get<Light>();
    if (!_light) return SetEnabled(false);

    constexpr int Size = 128;
    Bitmap tile(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Full cover at a darkness of 0.65 leaves 0.35 of the light. Dividing by the size
            // stops short of 1, so the last column is not a copy of the first.
            const float sun = 1 - darkness * Cover(Vec2(x, y) / float(Size));
            tile.At(x, y) = Color{sun, sun, sun}.ToBytes();
        }
    }
    _light->cookie = std::make_shared<Texture>(
        std::move(tile), TextureOptions{.name = "Cloud shadows", .repeat = true});
}

void CloudShadows::Update() {
    if (_light)
        _light->cookieOffset = glm::fract(_light->cookieOffset + velocity * Time::GameDelta());
}

}  // namespace Velmora::Game
