#include <benchmark/benchmark.h>

#include <chrono>

#include "game/environment/EnvironmentScenes.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"

using namespace Velmora;
using namespace Velmora::Recording;

namespace {

/// Whole frames of the overview during playback. Budget: 24 times Frame/Baseline.
void Overview(benchmark::State& state, std::string_view sceneName) {
    Testing::GameDriver game;
    game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy"])");
    game.Choose("Jasmine Flower");
    game.Tap("Record");
    game.FollowTheChart();
    EnvironmentSwitcher& switcher = *EnvironmentSwitcher::Instance();
    switcher.Switch(switcher.IndexOf(sceneName));
    // Drawn, so that the shaders warmed one a frame are all ready before the timing starts.
    game.drawsEveryFrame = true;
    game.Wait(1);
    game.drawsEveryFrame = false;

    for (auto _ : state) {
        if (!RecordingServices::Is(RecordingState::Playing) || RecordingServices::SongTime() > 8) {
            state.PauseTiming();
            RecordingServices::Session()->SeekTo(0);
            RecordingServices::Session()->PlayAll();
            game.Wait(3);
            game.DrawFrame();
            state.ResumeTiming();
        }
        game.DrawFrame();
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

#define OVERVIEW(place)                                         \
    BENCHMARK_CAPTURE(Overview, place, EnvironmentScene::place) \
        ->Name("Frame/" #place)                                 \
        ->Unit(benchmark::kMillisecond)                         \
        ->UseRealTime()

OVERVIEW(Classroom);
OVERVIEW(Rooftop);
OVERVIEW(Grassland);
BENCHMARK(SlowestOfASwap)
    ->Name("Frame/SlowestOfASwap")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
