#include <gmock/gmock.h>

#include <functional>

#include "engine/drawing/DynamicResolution.h"
#include "support/LogCapture.h"

namespace Velmora {
namespace {

constexpr double Budget = 1.0 / 60;

/// Pictures that each cost `seconds`, a sixtieth of a second apart, and the scale after each.
class Pictures {
public:
    int rows = 720;

    std::vector<float> Draw(int count, double seconds) { return DrawScene(count, seconds, 0); }
    /// Pictures that cost `fixed` whatever the scene's size, and `full` more with the scene at
    /// every pixel, less as it has fewer.
    std::vector<float> DrawScene(int count, double fixed, double full) {
        return Draw(count, [&](double scale) { return fixed + full * scale * scale; });
    }
    /// Pictures whose cost at each scale `cost` gives.
    std::vector<float> Draw(int count, const std::function<double(double)>& cost) {
        return Draw(count, [&](double scale, bool) { return cost(scale); });
    }
    /// Pictures whose cost at each scale, sharpened or not, `cost` gives.
    std::vector<float> Draw(int count, const std::function<double(double, bool)>& cost) {
        std::vector<float> scales;
        sharpened.clear();
        for (int i = 0; i < count; ++i) {
            _now += Budget;
            _resolution.Measured(cost(_resolution.Scale(), _resolution.Sharpens()), _now, rows);
            scales.push_back(_resolution.Scale());
            sharpened.push_back(_resolution.Sharpens());
        }
        return scales;
    }
    float Scale() const { return _resolution.Scale(); }
    bool Sharpens() const { return _resolution.Sharpens(); }

    /// After each of the last pictures drawn, whether the scene was to be sharpened.
    std::vector<bool> sharpened;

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
    // Every bit of these grows with the scene's pixels.
    pictures.DrawScene(3 * Window, 0, 0.064);
    ASSERT_EQ(pictures.Scale(), 0.625f);

    // At 0.625 these cost 0.010 s, at 0.75 0.0144: fits.
    const auto scales = pictures.DrawScene(5 * 60, 0, 0.0256);
    const auto firstClimb = std::ranges::find(scales, 0.75f) - scales.begin();
    EXPECT_NEAR(double(firstClimb), DynamicResolution::ClimbAfterSeconds * 60, 2);
    // At 0.875 they would cost 0.0196: kept where it is, however long.
    pictures.DrawScene(20 * 60, 0, 0.0256);
    EXPECT_EQ(pictures.Scale(), 0.75f);
}

TEST(DynamicResolution, ComesBackUpWhenTheSceneGrowsCheapAgainAsFarAsItFits) {
    Pictures pictures;
    pictures.rows = 1080;
    // Spreading the scene over the screen and drawing the interface cost 7 ms whatever its size;
    // a dear scene 40 ms more at every pixel.
    constexpr double Fixed = 0.007;
    pictures.DrawScene(4 * Window, Fixed, 0.040);
    ASSERT_EQ(pictures.Scale(), 0.5f);

    // The scene grows cheaper: 11.25 ms at 0.5, which would be 17.6 if all of it grew, but is
    // 13.6 at 0.625 and 16.6 at 0.75.
    const auto scales = pictures.DrawScene(20 * 60, Fixed, 0.017);
    const auto firstClimb = std::ranges::find(scales, 0.625f) - scales.begin();
    EXPECT_NEAR(double(firstClimb), DynamicResolution::ClimbAfterSeconds * 60, 2);
    EXPECT_EQ(pictures.Scale(), 0.625f);

    // And dear again.
    pictures.DrawScene(2 * Window, Fixed, 0.040);
    EXPECT_EQ(pictures.Scale(), 0.5f);

    // A climb that turns out too dear is taken back, and not tried again while pictures cost
    // what they did, but for one now and then.
    constexpr int Retry = DynamicResolution::RetryAfterSeconds * 60;
    const auto tried =
        pictures.Draw(3 * Retry, [](double scale) { return scale > 0.5 ? 0.020 : 0.01125; });
    std::vector<long> climbs;
    for (size_t i = 1; i < tried.size(); ++i) {
        if (tried[i] == 0.625f && tried[i - 1] == 0.5f) climbs.push_back(long(i));
    }
    ASSERT_EQ(climbs.size(), 3u);
    EXPECT_EQ(std::ranges::count(tried, 0.625f), 3 * Window);
    for (size_t i = 1; i < climbs.size(); ++i)
        EXPECT_NEAR(climbs[i] - climbs[i - 1], Retry + Window, 2);
    EXPECT_EQ(tried.back(), 0.5f);

    // Once the scene is as cheap again as before it grew dear, it climbs as soon as it may.
    const auto after = pictures.DrawScene(Retry, Fixed, 0.017);
    EXPECT_EQ(after.back(), 0.625f);
}

TEST(DynamicResolution, SharpensWithTimeToSpareThatTheNextStepWouldNotFitAndGivesThatUpFirst) {
    Pictures pictures;
    pictures.rows = 1080;
    constexpr double Fixed = 0.002;
    // 13.7 ms at 0.625, where 0.75 would take 18.9: too dear to climb, yet time to spare.
    const auto dear = [](double growing, double sharpening) {
        return [=](double scale, bool sharpened) {
            return Fixed + growing * scale * scale + (sharpened ? sharpening : 0);
        };
    };
    pictures.Draw(5 * Window, dear(0.030, 0.001));
    ASSERT_EQ(pictures.Scale(), 0.625f);
    EXPECT_FALSE(pictures.Sharpens());
    pictures.Draw(int(DynamicResolution::ClimbAfterSeconds * 60) + Window, dear(0.030, 0.001));
    EXPECT_TRUE(pictures.Sharpens());
    EXPECT_EQ(pictures.Scale(), 0.625f);

    // 17.8 ms unsharpened, 18.8 sharpened: the sharpening goes, and the scale stays.
    pictures.Draw(3 * Window, dear(0.0405, 0.001));
    EXPECT_FALSE(pictures.Sharpens());
    EXPECT_EQ(pictures.Scale(), 0.625f);
    // Cheap again: sharpened again, as it was not given up at once.
    pictures.Draw(5 * 60, dear(0.030, 0.001));
    EXPECT_TRUE(pictures.Sharpens());

    // Sharpening that proves too dear at once is tried again only now and then.
    pictures.Draw(3 * Window, dear(0.040, 0.001));
    ASSERT_FALSE(pictures.Sharpens());
    constexpr int Retry = DynamicResolution::RetryAfterSeconds * 60;
    pictures.Draw(3 * Retry, dear(0.0295, 0.005));
    EXPECT_EQ(std::ranges::count(pictures.sharpened, true), 3 * Window);
    EXPECT_EQ(pictures.Scale(), 0.625f);

    // Nor is the scene sharpened at full size, where nothing is brought up.
    Pictures small;
    small.Draw(10 * 60, 0.010);
    EXPECT_EQ(small.Scale(), 1.0f);
    EXPECT_FALSE(small.Sharpens());
}

TEST(DynamicResolution, TellsEachStepWithTheCostThatCausedItAtMostOnceASecond) {
    const Testing::LogCapture log;
    Pictures pictures;
    pictures.rows = 1080;
    // A step every third of a second, and a second at the last.
    pictures.DrawScene(4 * Window + 60, 0.010, 0.040);
    pictures.DrawScene(3 * 60, 0.010, 0.012);
    // With time to spare, sharpened; that proves dear.
    pictures.Draw(4 * 60, [](double scale, bool sharpened) {
        return 0.010 + 0.012 * scale * scale + (sharpened ? 0.005 : 0);
    });
    EXPECT_THAT(
        log.At(Log::Level::Info),
        testing::ElementsAre(
            "[DynamicResolution] The scene at 87.5% of the screen's width (from 100%): pictures "
            "took 50.0 ms, over 18.3 ms",
            "[DynamicResolution] The scene at 50% of the screen's width (from 87.5% in 3 steps): "
            "pictures took 25.6 ms, over 18.3 ms",
            "[DynamicResolution] The scene at 62.5% of the screen's width (from 50%): pictures "
            "took 13.0 ms, and would take 14.7 ms there (10.0 ms whatever the scene's size), "
            "under 15.0 ms",
            "[DynamicResolution] The scene at 62.5% of the screen's width is sharpened as it is "
            "brought up to the screen: pictures took 14.7 ms, and would take 14.7 ms so, under "
            "15.0 ms",
            "[DynamicResolution] The scene at 62.5% of the screen's width is no longer sharpened "
            "as it is brought up to the screen: pictures took 19.7 ms, over 18.3 ms"));
}

}  // namespace
}  // namespace Velmora
