#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <set>

#include "Playing.h"

#include "engine/drawing/PostEffects.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Painter.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"
#include "support/Similarity.h"

using namespace Velmora;
using Testing::GameDriver;

namespace {

constexpr float FixedScales[] = {0.5f, 0.625f, 0.75f, 0.875f};
constexpr int Frames = 3;

/// The scale that the game draws the scene at after a few seconds of drawing it, as it would, and
/// whether it sharpens the scene there.
std::pair<float, bool> ScaleTheGamePicks(GameDriver& game) {
    Graphics::ScaleSceneToCost(true);
    game.drawsEveryFrame = true;
    game.Wait(3);
    game.drawsEveryFrame = false;
    Graphics::ScaleSceneToCost(false);
    return {Graphics::SceneScale(), Graphics::SceneSharpened()};
}

/// This very frame once more, the scene alone at `scale` of the screen.
Bitmap DrawnAt(GameDriver& game, float scale) {
    Graphics::ScaleScene(scale);
    game.StepBy(0, Host::Drawing::Draw);
    Graphics::Finish();
    return Graphics::ReadScreen();
}

/// How alike the scene drawn with fewer pixels and brought up to the screen is to the scene drawn
/// with all of them, the same frames alike, in a window of 1920 x 1080 and without the interface:
/// "similarity" at the scale the game picks, given as "scale", sharpened there or not as the game
/// has it ("sharpened"), and sharpened at each of `FixedScales` ("at"); with the S-shaped stretch
/// alone, as the game had it before it sharpened: "stretchSimilarity" at "stretchScale", the one
/// the game then picks, "stretchAtScale" at "scale", and "stretchAt" each of `FixedScales`. `next`
/// leads to the next frame to compare.
void MeasureSimilarity(benchmark::State& state, GameDriver& game,
                       const std::function<void()>& next) {
    const auto [picked, sharpened] = ScaleTheGamePicks(game);
    PostEffects::Stretch(true);
    const float pickedByStretch = ScaleTheGamePicks(game).first;
    PostEffects::Stretch(false);
    Graphics::SetFlatSource([](const Camera* camera) {
        return camera ? Painter::PaintCanvases(camera) : std::span<const FlatLayer>{};
    });
    std::set<float> scales(std::begin(FixedScales), std::end(FixedScales));
    scales.insert({picked, pickedByStretch});
    std::map<std::pair<bool, float>, double> sums;
    int frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame, ++frames) {
            next();
            // The first picture after frames that were not drawn still catches up with them.
            DrawnAt(game, 1);
            const Bitmap whole = DrawnAt(game, 1);
            for (const bool stretch : {false, true}) {
                PostEffects::Stretch(stretch);
                for (const float scale : scales) {
                    sums[{stretch, scale}] += Testing::Similarity(DrawnAt(game, scale), whole);
                }
            }
            PostEffects::Stretch(false);
        }
    }
    Graphics::SetFlatSource(Painter::PaintCanvases);
    Graphics::ScaleScene(1);
    for (const auto& [prefix, stretch] : {std::pair{"at", false}, std::pair{"stretchAt", true}}) {
        for (const float scale : FixedScales) {
            state.counters[fmt::format("{}{}", prefix, scale)] = sums[{stretch, scale}] / frames;
        }
    }
    state.counters["similarity"] = sums[{!sharpened, picked}] / frames;
    state.counters["scale"] = picked;
    state.counters["sharpened"] = sharpened;
    state.counters["stretchSimilarity"] = sums[{true, pickedByStretch}] / frames;
    state.counters["stretchScale"] = pickedByStretch;
    state.counters["stretchAtScale"] = sums[{true, picked}] / frames;
}

/// The overview during playback, as in Frame1080.
void Overview(benchmark::State& state, std::string_view sceneName) {
    GameDriver game;
    game.device.Resize(1920, 1080);
    TakeJasmineFlowerTo(game, sceneName);
    game.Wait(2);
    Recording::RecordingServices::Session()->SeekTo(0);
    Recording::RecordingServices::Session()->PlayAll();
    MeasureSimilarity(state, game, [&] { game.Wait(1); });
}

/// The close-up in the grassland during a take, as in Frame/CloseUp.
void CloseUp(benchmark::State& state) {
    GameDriver game;
    game.device.Resize(1920, 1080);
    ChooseJasmineFlower(game);
    EnvironmentSwitcher::Instance()->Previous();
    game.Wait(2);
    game.Tap("Record");
    game.Wait(2.4);
    MeasureSimilarity(state, game, [&] { game.Wait(0.5); });
}

}  // namespace

#define SIMILARITY_OF_OVERVIEW(place)                           \
    BENCHMARK_CAPTURE(Overview, place, EnvironmentScene::place) \
        ->Name("Similarity1080/" #place)                        \
        ->Iterations(1)                                         \
        ->Unit(benchmark::kMillisecond)

SIMILARITY_OF_OVERVIEW(Classroom);
SIMILARITY_OF_OVERVIEW(Rooftop);
SIMILARITY_OF_OVERVIEW(Grassland);
BENCHMARK(CloseUp)->Name("Similarity1080/CloseUp")->Iterations(1)->Unit(benchmark::kMillisecond);
