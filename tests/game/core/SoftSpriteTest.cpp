/*
 * Checks that repeated requests for the circle give the same sprite, and samples one row of its
 * white texture, where only alpha changes, from 0 to 255.
 */
#include "game/core/SoftSprite.h"

#include "support/BareWorld.h"

namespace Velmora::Testing {
namespace {

using SoftSpriteTest = BareWorld;

TEST_F(SoftSpriteTest, TheCircleIsSharedAndFadesOverItsRim) {
    EXPECT_EQ(Core::SoftSprite::Circle(), Core::SoftSprite::Circle());
    const Bitmap& disc = Core::SoftSprite::Circle()->texture->Pixels();
    for (const auto& [x, alpha] : {std::pair(0, 0), {5, 121}, {10, 255}, {31, 255}, {58, 121}}) {
        EXPECT_EQ(disc.At(x, 31), (Color32{255, 255, 255, uint8_t(alpha)})) << x;
    }
}

}  // namespace
}  // namespace Velmora::Testing
