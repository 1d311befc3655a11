#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/scenery/CloudShadows.h"
#include "support/GameDriver.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

constexpr Int2 Screen{640, 360};
/// Pixels of a picture that may differ by more than the dithering.
constexpr int MostSpecks = 8;
constexpr uint64_t FastPathRuns::*Compared[] = {
    &FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft, &FastPathRuns::keptOverlay};

struct Played {
    std::vector<Bitmap> pictures;
    FastPathRuns ran;  ///< how often each path ran on the way
};

/// A place change, the library opened and closed, a drag of the camera, and a take in the meadow
/// with the bubbles of its notes: every third picture of it.
Played Play(const FastPaths& paths) {
    GameDriver game;
    game.device.Resize(Screen.x, Screen.y);
    game.StartAsRegular(R"("completed":["happy_birthday"])");
    Graphics::ChooseFastPaths(paths);
    const FastPathRuns before = FastPathCount::Runs();
    Played played;
    game.drawsEveryFrame = true;
    int frame = 0;
    game.afterEachFrame = [&] {
        // What the kept scene shows of drifting clouds lags them by up to a round of its shares,
        // by design; the picture tests hold it to that.
        for (Game::CloudShadows* clouds : FindAll<Game::CloudShadows>()) clouds->velocity = {};
        if (++frame % 3 == 0) played.pictures.push_back(Graphics::ReadScreen());
    };
    for (int place = 0; place < 2; ++place) {
        EnvironmentSwitcher::Instance()->Next();
        game.Wait(1.5);
    }
    game.Wait(0.5);
    game.Tap("Library");
    game.Wait(0.5);
    game.Tap("Library");
    game.Wait(0.5);
    const Vec2 middle = Vec2(Screen) / 2.0f;
    const int finger = game.Press(middle);
    for (int step = 1; step <= 10; ++step) game.Move(finger, middle + Vec2(6, 1) * float(step));
    game.Release(finger);
    game.Wait(1);
    game.Choose("Twinkle, Twinkle, Little Star");
    game.Tap("Record");
    game.Wait(2.5);
    for (const int hole : {5, 5, 7, 7, 8}) {
        const int finger = game.Press(fmt::format("Hole {}", hole));
        game.Wait(0.35);
        game.Release(finger);
        game.Wait(0.2);
    }
    game.afterEachFrame = nullptr;
    const FastPathRuns after = FastPathCount::Runs();
    for (const auto path : Compared) played.ran.*path = after.*path - before.*path;
    game.Quit();
    return played;
}

TEST(FastPathsPlaythrough, DrawsWhatThePlainWayDoes) {
    const Played fast = Play({});
    const Played plain = Play(FastPaths::None());
    for (const auto path : Compared) {
        EXPECT_GT(fast.ran.*path, 0u);
        EXPECT_EQ(plain.ran.*path, 0u);
    }
    ASSERT_EQ(fast.pictures.size(), plain.pictures.size());
    for (size_t i = 0; i < fast.pictures.size(); ++i) {
        int worst = 0, count = 0;
        for (size_t at = 0; at < fast.pictures[i].pixels.size(); ++at) {
            const int difference =
                Difference(fast.pictures[i].pixels[at], plain.pictures[i].pixels[at]);
            worst = std::max(worst, difference);
            count += difference > 2;
        }
        // A pixel here and there on the edge of a blade of grass may come out otherwise where what
        // is kept is drawn again: no more than that.
        EXPECT_LE(count, MostSpecks) << "picture " << i << ", by up to " << worst;
    }
}

}  // namespace
}  // namespace Velmora::Testing
