#include <benchmark/benchmark.h>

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
    game.Wait(1);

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

/// The frame of a swap that loads the grassland and first draws it. From 100 ms on, the music
/// clock would slip.
void Swap(benchmark::State& state) {
    Testing::GameDriver game;
    game.drawsEveryFrame = true;
    game.StartAsRegular();
    game.drawsEveryFrame = false;
    EnvironmentSwitcher& switcher = *EnvironmentSwitcher::Instance();
    switcher.Previous();
    game.DrawFrame();
    game.StepBy(switcher.fadeOutSeconds - 1.5 * game.frameSeconds);
    for (auto _ : state) game.DrawFrame();
    if (switcher.CurrentIndex() != 2) state.SkipWithError("the swap fell in another frame");
}

}  // namespace

#define OVERVIEW(place)                               \
    BENCHMARK_CAPTURE(Overview, place, "Env_" #place) \
        ->Name("Frame/" #place)                       \
        ->Unit(benchmark::kMillisecond)               \
        ->UseRealTime()

OVERVIEW(Classroom);
OVERVIEW(Rooftop);
OVERVIEW(Grassland);
BENCHMARK(Swap)->Name("Frame/Swap")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
