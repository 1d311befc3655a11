#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/drawing/DynamicResolution.h"
#include "engine/drawing/StillScene.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/ui/Painter.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/scenery/CloudShadows.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

/// With too few rows for the scene to be drawn with fewer: the scale that follows the cost, which
/// changes with the machine's speed, stays whole, and the pictures can be compared.
constexpr Int2 Screen{640, 360};
static_assert(Screen.y * DynamicResolution::Steps[1] < DynamicResolution::FewestRows);
/// Of every so many game frames, the clouds drift in the first few and stand still in the rest.
constexpr int CloudRound = 30;
constexpr int DriftingFrames = 8;
/// Frames after the clouds last drifted before what is kept has every share of them as they are:
/// one for each share.
constexpr int CaughtUp = StillScene::DriftShares + 1;
/// Of the pictures that may be compared, every so many are.
constexpr int ComparedEvery = 3;

constexpr uint64_t FastPathRuns::*EveryPath[] = {
    &FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft, &FastPathRuns::dynamicResolution};

/// Pictures of one play, by frame.
struct Played {
    std::map<int, Bitmap> pictures;  ///< those to compare
    FastPathRuns ran;                ///< how often each path ran on the way
    int frames = 0;
    std::vector<float> scales;  ///< the scene's share of the screen, in each frame drawn
};

/// The tutorial's song, finished, with a take of a few notes.
constexpr std::string_view TutorialSongTaken = R"(
    "completed": ["happy_birthday"],
    "tracks": [{
        "songId": "happy_birthday",
        "notes": [{"time": 1.5, "audioEvent": "Play_Harmonica_G4", "inputId": "0:3:0",
                   "duration": 1},
                  {"time": 2.5, "audioEvent": "Play_Harmonica_A4", "inputId": "0:3:1",
                   "duration": 0.5}],
        "chapters": [{"index": 0, "duration": 20}]}])";

bool IsCompared(int frame, int lastDrift) {
    return frame - lastDrift >= CaughtUp && frame % ComparedEvery == 0;
}

/// The game as it runs, its scene following the pictures' cost: a place change to the meadow,
/// whose clouds drift by turns; the library opened and closed; a drag of the camera; the tutorial's
/// song played back, and a take of it with the bubbles of its notes. Keeps the pictures that are
/// compared.
Played Play(const FastPaths& paths) {
    GameDriver game;
    game.device.Resize(Screen.x, Screen.y);
    game.frameSeconds = 1.0 / 30;
    game.StartAsRegular(TutorialSongTaken);
    Graphics::ChooseFastPaths(paths);
    Graphics::ScaleSceneToCost(true);
    const struct Plain {
        ~Plain() {
            Graphics::ScaleSceneToCost(false);
            Graphics::ChooseFastPaths({});
        }
    } plain;
    const FastPathRuns from = FastPathCount::Runs();
    Played played;
    game.drawsEveryFrame = true;
    std::map<Game::CloudShadows*, Vec2> drifts;
    int lastDrift = -CaughtUp;
    game.afterEachFrame = [&] {
        const int frame = ++played.frames;
        played.scales.push_back(Graphics::SceneScale());
        // The pictures compared are taken once every share of what is kept shows the clouds as
        // they are: what it shows of them while they drift lags by up to a round of its shares.
        if (IsCompared(frame, lastDrift)) played.pictures.emplace(frame, Graphics::ReadScreen());
        const bool drifting = frame % CloudRound < DriftingFrames;
        for (Game::CloudShadows* clouds : FindAll<Game::CloudShadows>()) {
            const Vec2 drift = drifts.try_emplace(clouds, clouds->velocity).first->second;
            clouds->velocity = drifting ? drift : Vec2{};
            if (drifting) lastDrift = frame;
        }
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
    game.Choose("Happy Birthday");
    game.Tap("Play");
    EXPECT_TRUE(Recording::RecordingServices::Is(Recording::RecordingState::Playing));
    game.Wait(2);
    game.Tap("Play");
    game.Tap("Record");
    game.Tap("Overwrite Dialog/Confirm");
    game.Wait(2.5);
    for (const int hole : {5, 5, 6, 5, 7}) {
        const int finger = game.Press(fmt::format("Hole {}", hole));
        game.Wait(0.35);
        game.Release(finger);
        game.Wait(0.2);
    }
    game.afterEachFrame = nullptr;
    const FastPathRuns to = FastPathCount::Runs();
    for (const auto path : EveryPath) played.ran.*path = to.*path - from.*path;
    game.Quit();
    return played;
}

/// Where the pictures of the fast paths differ from the plain ones by more than the dithering.
std::vector<std::string> Differences(const Played& fast, const Played& plain) {
    std::vector<std::string> failures;
    for (const auto& [frame, picture] : fast.pictures) {
        const Bitmap& own = plain.pictures.at(frame);
        int worst = 0, specks = 0;
        for (size_t at = 0; at < picture.pixels.size(); ++at) {
            const int difference = Difference(picture.pixels[at], own.pixels[at]);
            worst = std::max(worst, difference);
            specks += difference > 2;
        }
        if (specks > 0)
            failures.push_back(
                fmt::format("frame {}: {} pixels, by up to {}", frame, specks, worst));
    }
    return failures;
}

TEST(FastPathsPlaythrough, DrawsWhatThePlainWayDoes) {
    const Played plain = Play(FastPaths::None());
    const Played fast = Play({});
    for (const auto path : EveryPath) {
        EXPECT_GT(fast.ran.*path, 0u);
        EXPECT_EQ(plain.ran.*path, 0u);
    }
    // Each picture measured its cost, and kept the whole scale, as the plain ones did.
    ASSERT_EQ(fast.frames, plain.frames);
    EXPECT_EQ(fast.ran.dynamicResolution, uint64_t(fast.frames));
    EXPECT_EQ(fast.scales, std::vector<float>(size_t(fast.frames), 1.0f));
    EXPECT_EQ(plain.scales, fast.scales);

    EXPECT_GT(fast.pictures.size(), 50u);
    EXPECT_EQ(fast.pictures.size(), plain.pictures.size());
    const std::vector<std::string> failures = Differences(fast, plain);
    EXPECT_TRUE(failures.empty()) << fmt::format("{}", fmt::join(failures, "\n"));
}

}  // namespace
}  // namespace Velmora::Testing
