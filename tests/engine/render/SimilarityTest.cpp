/*
 * Checks the measure of likeness that the picture tests rely on: 1 for a picture against itself, a
 * known value for two flat greys, and a low score when the same pixels are moved.
 */
#include <gmock/gmock.h>

#include "support/Similarity.h"

namespace Velmora::Testing {
namespace {

TEST(Similarity, IsOneForTheSamePictureAndFallsWithADifferenceOfBrightnessOrOfStructure) {
    Bitmap pattern(40, 30);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            const auto level = uint8_t((x * 37 + y * 91) % 251);
            pattern.At(x, y) = {level, uint8_t(255 - level), uint8_t(level / 2)};
        }
    }
    EXPECT_DOUBLE_EQ(Similarity(pattern, pattern), 1);

    // Flat pictures differ only in their means.
    const Bitmap dark(40, 30, {100, 100, 100}), light(40, 30, {150, 150, 150});
    // With no variation left, the score is the term for brightness alone: 30006.5 / 32506.5, about
    // 0.923.
    const double steady = 2.55 * 2.55;
    EXPECT_NEAR(Similarity(dark, light),
                (2 * 100 * 150 + steady) / (100 * 100 + 150 * 150 + steady), 1e-9);

    // The same means, no structure in common.
    Bitmap shifted = pattern;
    for (int y = 0; y < pattern.height; ++y) {
        // Wraps around within the row, so each row keeps its pixels and its mean while neighbours
        // no longer match.
        for (int x = 0; x < pattern.width; ++x) shifted.At(x, y) = pattern.At((x + 3) % 40, y);
    }
    EXPECT_LT(Similarity(shifted, pattern), 0.5);
    EXPECT_THROW(Similarity(pattern, Bitmap(4, 4)), std::invalid_argument);
}

}  // namespace
}  // namespace Velmora::Testing
