/*
 * Draws the disc on the first request and hands the same sprite to later callers.
 */
#include "game/core/SoftSprite.h"

#include "engine/base/PerRun.h"

namespace Velmora::Core::SoftSprite {
namespace {

constexpr int Side = 64;
PerRun<std::shared_ptr<Sprite>> circle;

Bitmap DrawDisc() {
    Bitmap disc(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Pixel indices run from 0 to 63, so their centre is 31.5.
            const float distance = glm::length(Vec2(x, y) - 31.5f);
            // The ramp's input is 1 at distance 21.7, where the fade begins, and 0 at 31.
            const float alpha = SmoothStep((distance / 31 - 1) / -0.3f);
            disc.At(x, y) = {255, 255, 255, uint8_t(alpha * 255)};
        }
    }
    return disc;
}

}  // namespace

const std::shared_ptr<Sprite>& Circle() {
    if (!*circle) {
        *circle = std::make_shared<Sprite>(
            Sprite{std::make_shared<Texture>(DrawDisc(), TextureOptions{.name = "SoftCircle"})});
    }
    return *circle;
}

}  // namespace Velmora::Core::SoftSprite
