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
/// one for each share, and one more for the scene that is shown a picture late.
constexpr int CaughtUp = StillScene::DriftShares + 2;
/// Of the pictures that may be compared, every so many are.
constexpr int ComparedEvery = 3;

constexpr uint64_t FastPathRuns::*EveryPath[] = {
    &FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft, &FastPathRuns::effectsThread,
    &FastPathRuns::keptOverlay, &FastPathRuns::dynamicResolution};

/// How the pictures of the fast paths met those of the plain way.
struct Compared {
    int pictures = 0;
    int left = 0;  ///< pixels left out, where the interface changed
    int late = 0;  ///< pixels that showed the scene of the picture before, and not of their own
    std::vector<std::string> failures;
};

/// A batch of the interface laid over the screen, and what it drew.
struct DrawnBatch {
    size_t looks = 0;  ///< a hash of its texture, material, clip and vertices
    Rect bounds;       ///< in pixels of the picture, from the top left
    bool operator<(const DrawnBatch& other) const { return looks < other.looks; }
};

/// Pictures of one play, by frame: those to compare and, of the plain way, those just before.
struct Played {
    std::map<int, Bitmap> pictures;
    std::map<int, std::vector<DrawnBatch>> interfaces;  ///< with each picture kept
    FastPathRuns ran;                                   ///< how often each path ran on the way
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

template <typename T>
void Mix(size_t& hash, const T& value) {
    hash = hash * 1099511628211u ^ std::hash<T>()(value);
}

std::vector<DrawnBatch> InterfaceOnTheScreen() {
    std::vector<DrawnBatch> drawn;
    for (const FlatLayer& layer : Painter::PaintCanvases(nullptr)) {
        for (const FlatLayer::Batch& batch : layer.batches) {
            DrawnBatch one{.bounds = {Vec2(1e9f), Vec2(-1e9f)}};
            Mix(one.looks, batch.texture.get());
            Mix(one.looks, batch.material.get());
            if (batch.clip) {
                for (const float edge :
                     {batch.clip->min.x, batch.clip->min.y, batch.clip->max.x, batch.clip->max.y})
                    Mix(one.looks, edge);
            }
            for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
                const FlatLayer::Vertex& vertex = layer.vertices[layer.indices[i]];
                for (const float value :
                     {vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y})
                    Mix(one.looks, value);
                Mix(one.looks, uint32_t(vertex.color.r) << 24 | uint32_t(vertex.color.g) << 16 |
                                   uint32_t(vertex.color.b) << 8 | vertex.color.a);
                const Vec2 at(vertex.position.x, float(Screen.y) - vertex.position.y);
                one.bounds.min = glm::min(one.bounds.min, at);
                one.bounds.max = glm::max(one.bounds.max, at);
            }
            drawn.push_back(one);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

/// Where the interface of one picture differs from that of another: within the bounds of each
/// batch drawn in one of them and not alike in the other, and two pixels around, for soft edges.
std::vector<bool> WhereChanged(std::vector<DrawnBatch> a, std::vector<DrawnBatch> b) {
    std::vector<DrawnBatch> changed;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                  std::back_inserter(changed));
    std::vector<bool> mask(size_t(Screen.x * Screen.y));
    for (const DrawnBatch& batch : changed) {
        const Int2 low = glm::clamp(Int2(glm::floor(batch.bounds.min)) - 2, Int2(0), Screen);
        const Int2 high = glm::clamp(Int2(glm::ceil(batch.bounds.max)) + 2, Int2(0), Screen);
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) mask[size_t(y * Screen.x + x)] = true;
        }
    }
    return mask;
}

bool IsCompared(int frame, int lastDrift) {
    return frame - lastDrift >= CaughtUp && frame % ComparedEvery == 0;
}

/// The game as it runs, its pictures overlapped and its scene following their cost: a place change
/// to the meadow, whose clouds drift by turns; the library opened and closed; a drag of the camera;
/// the tutorial's song played back, and a take of it with the bubbles of its notes. Keeps the
/// pictures that are compared, and when `before`, those just before them.
Played Play(const FastPaths& paths, bool before) {
    GameDriver game;
    game.device.Resize(Screen.x, Screen.y);
    game.frameSeconds = 1.0 / 30;
    game.StartAsRegular(TutorialSongTaken);
    Graphics::ChooseFastPaths(paths);
    game.OverlapPictures(true);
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
        if (IsCompared(frame, lastDrift) || (before && IsCompared(frame + 1, lastDrift))) {
            played.pictures.emplace(frame, Graphics::ReadScreen());
            if (before) played.interfaces.emplace(frame, InterfaceOnTheScreen());
        }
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

/// Overlapped, the scene shows a picture late and the interface on time: each pixel is as in the
/// plain picture before, but where the interface changed since. Where the scene cannot be shown
/// late (after pictures without the screen's camera), all of the picture is as its own.
void Compare(const Played& fast, const Played& plain, Compared& compared) {
    for (const auto& [frame, picture] : fast.pictures) {
        const Bitmap& now = plain.pictures.at(frame);
        const Bitmap& before = plain.pictures.at(frame - 1);
        const std::vector<bool> changed =
            WhereChanged(plain.interfaces.at(frame - 1), plain.interfaces.at(frame));
        int worst = 0, specks = 0, late = 0;
        bool asItsOwn = true;
        for (size_t at = 0; at < picture.pixels.size(); ++at) {
            const bool likeNow = Difference(picture.pixels[at], now.pixels[at]) <= 2;
            asItsOwn = asItsOwn && likeNow;
            if (changed[at]) continue;
            const int difference = Difference(picture.pixels[at], before.pixels[at]);
            worst = std::max(worst, difference);
            specks += difference > 2;
            late += difference <= 2 && !likeNow;
        }
        ++compared.pictures;
        compared.late += late;
        compared.left += int(std::ranges::count(changed, true));
        // Nothing may differ by more than the dithering.
        if (specks > 0 && !asItsOwn) {
            compared.failures.push_back(
                fmt::format("frame {}: {} pixels, by up to {}", frame, specks, worst));
        }
    }
}

TEST(FastPathsPlaythrough, DrawsWhatThePlainWayDoes) {
    const Played plain = Play(FastPaths::None(), true);
    const Played fast = Play({}, false);
    for (const auto path : EveryPath) {
        EXPECT_GT(fast.ran.*path, 0u);
        EXPECT_EQ(plain.ran.*path, 0u);
    }
    // Each picture measured its cost, and kept the whole scale, as the plain ones did.
    ASSERT_EQ(fast.frames, plain.frames);
    EXPECT_EQ(fast.ran.dynamicResolution, uint64_t(fast.frames));
    EXPECT_EQ(fast.scales, std::vector<float>(size_t(fast.frames), 1.0f));
    EXPECT_EQ(plain.scales, fast.scales);

    Compared compared;
    Compare(fast, plain, compared);
    EXPECT_GT(compared.pictures, 50);
    // The scene was shown late, and compared as such; and most of each picture was compared.
    EXPECT_GT(compared.late, 0);
    EXPECT_LT(compared.left, compared.pictures * Screen.x * Screen.y / 4);
    EXPECT_TRUE(compared.failures.empty()) << fmt::format("{}", fmt::join(compared.failures, "\n"));
}

}  // namespace
}  // namespace Velmora::Testing
