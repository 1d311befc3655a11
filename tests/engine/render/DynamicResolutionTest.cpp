#include <gmock/gmock.h>

#include "engine/render/DynamicResolution.h"

namespace Velmora {
namespace {

constexpr double Budget = 1.0 / 60;

/// Pictures that each cost `seconds`, a sixtieth of a second apart, and the scale after each.
class Pictures {
public:
    int rows = 720;

    std::vector<float> Draw(int count, double seconds) {
        std::vector<float> scales;
        for (int i = 0; i < count; ++i) {
            _now += Budget;
            _resolution.Measured(seconds, _now, rows);
            scales.push_back(_resolution.Scale());
        }
        return scales;
    }
    float Scale() const { return _resolution.Scale(); }

private:
    DynamicResolution _resolution{Budget};
    double _now = 100;
};

constexpr int Window = DynamicResolution::Window;

TEST(DynamicResolution, StepsDownWhilePicturesAreTooDearAndNoFurtherThanItsLeast) {
    Pictures pictures;
    EXPECT_THAT(pictures.Draw(Window - 1, 0.030), testing::Each(1.0f));
    EXPECT_EQ(pictures.Draw(1, 0.030).back(), 0.875f);
    EXPECT_THAT(pictures.Draw(Window - 1, 0.030), testing::Each(0.875f));
    pictures.Draw(1, 0.030);
    EXPECT_EQ(pictures.Scale(), 0.75f);
    pictures.Draw(10 * Window, 0.030);
    EXPECT_EQ(pictures.Scale(), 0.625f);

    // A larger screen may lose more of its pixels, and one made small has them back at once.
    pictures.rows = 1080;
    pictures.Draw(10 * Window, 0.030);
    EXPECT_EQ(pictures.Scale(), 0.5f);
    pictures.rows = 400;
    pictures.Draw(1, 0.030);
    EXPECT_EQ(pictures.Scale(), 1.0f);
}

TEST(DynamicResolution, IgnoresASlowPictureAndWhatFitsTheBudget) {
    Pictures pictures;
    for (int round = 0; round < 20; ++round) {
        pictures.Draw(Window - 1, 0.017);
        pictures.Draw(1, 0.200);
    }
    EXPECT_EQ(pictures.Scale(), 1.0f);
}

TEST(DynamicResolution, ClimbsAStepOnlyWhenItWouldSurelyFitAndNotAtOnce) {
    Pictures pictures;
    pictures.Draw(3 * Window, 0.040);
    ASSERT_EQ(pictures.Scale(), 0.625f);

    // At 0.75 these would cost 0.0144 s at most: fits.
    const auto scales = pictures.Draw(5 * 60, 0.010);
    const auto firstClimb = std::ranges::find(scales, 0.75f) - scales.begin();
    EXPECT_NEAR(double(firstClimb), DynamicResolution::ClimbAfterSeconds * 60, 2);
    EXPECT_EQ(pictures.Scale(), 0.875f);

    // Reckoned at every pixel, 0.013 s becomes 0.017: kept where it is, however long.
    pictures.Draw(20 * 60, 0.013);
    EXPECT_EQ(pictures.Scale(), 0.875f);
}

}  // namespace
}  // namespace Velmora
