#include <benchmark/benchmark.h>

#include "game/screens/RecordBar.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"

using namespace Velmora;

namespace {

/// Everything in a frame of a take but drawing, with notes falling and droplets flying. The sound
/// is mixed on this thread here, and counts. Budget: half of Frame/Baseline.
void UpdateCloseUp(benchmark::State& state) {
    Testing::GameDriver game;
    game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy"])");
    game.Choose("Jasmine Flower");
    game.Tap("Record");

    // Each new frame is one iteration. The take starts over before its notes run out.
    bool running = state.KeepRunning();
    uint64_t frame = 0;
    const auto enough = [&] {
        const bool newFrame = std::exchange(frame, Time::Frame()) != Time::Frame();
        if (running && newFrame) running = state.KeepRunning();
        return !running || Recording::RecordingServices::SongTime() > 14;
    };
    while (running) {
        state.PauseTiming();
        Recording::UI::RecordBar::Active()->RetryTake();
        game.Wait(2.4);
        state.ResumeTiming();
        game.FollowTheChart({.until = enough});
    }
}
BENCHMARK(UpdateCloseUp)->Name("Update/CloseUp")->Unit(benchmark::kMillisecond);

}  // namespace
