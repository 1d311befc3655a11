#include <benchmark/benchmark.h>

#include <chrono>

#include "CpuTime.h"
#include "Playing.h"
#include "SceneScaling.h"

#include "game/environment/EnvironmentScenes.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"

using namespace Velmora;
using namespace Velmora::Recording;

namespace {

/// Whole frames of the overview during playback, in a window of that many pixels, the scene as
/// large as the game would draw it. Frames differ along the song, so each runs for 3 s at least.
/// Budget at 1280 x 720: 9 times Frame/Baseline in the classroom and on the rooftop, 12 times in
/// the meadow; at 1920 x 1080, 18 times.
void Overview(benchmark::State& state, std::string_view sceneName, int width, int height) {
    Testing::GameDriver game;
    game.device.Resize(width, height);
    TakeJasmineFlowerTo(game, sceneName);
    // Drawn, so that the shaders warmed one a frame are all ready before the timing starts, and
    // the scene has found its size.
    SceneScaling scaling(state);
    game.drawsEveryFrame = true;
    game.Wait(2);
    game.drawsEveryFrame = false;

    CpuTime cpu(state);
    for (auto _ : state) {
        if (!RecordingServices::Is(RecordingState::Playing) || RecordingServices::SongTime() > 8) {
            state.PauseTiming();
            RecordingServices::Session()->SeekTo(0);
            RecordingServices::Session()->PlayAll();
            game.Wait(3);
            game.DrawFrame();
            state.ResumeTiming();
        }
        cpu.Start();
        game.DrawFrame();
        cpu.Stop();
        scaling.Count();
    }
}

/// The slowest frame of a first round of all three. From 100 ms on, the music clock would slip.
void SlowestOfASwap(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Testing::GameDriver game;
    game.drawsEveryFrame = true;
    game.StartAsRegular();
    game.frameSeconds = 0.1;
    game.DrawFrame();
    EnvironmentSwitcher& switcher = *EnvironmentSwitcher::Instance();
    for (auto _ : state) {
        std::chrono::duration<double> slowest{0};
        for (int swap = 0; swap < 3; ++swap) {
            switcher.Next();
            while (switcher.IsSwitching()) {
                const auto began = Clock::now();
                game.DrawFrame();
                slowest = std::max<decltype(slowest)>(slowest, Clock::now() - began);
            }
        }
        state.SetIterationTime(slowest.count());
    }
}

}  // namespace

#define OVERVIEW(place, prefix, width, height)                                 \
    BENCHMARK_CAPTURE(Overview, place, EnvironmentScene::place, width, height) \
        ->Name(prefix #place)                                                  \
        ->Unit(benchmark::kMillisecond)                                        \
        ->MinTime(3)                                                           \
        ->UseRealTime()

OVERVIEW(Classroom, "Frame/", 1280, 720);
OVERVIEW(Rooftop, "Frame/", 1280, 720);
OVERVIEW(Grassland, "Frame/", 1280, 720);
OVERVIEW(Classroom, "Frame1080/", 1920, 1080);
OVERVIEW(Rooftop, "Frame1080/", 1920, 1080);
OVERVIEW(Grassland, "Frame1080/", 1920, 1080);
BENCHMARK(SlowestOfASwap)
    ->Name("Frame/SlowestOfASwap")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
