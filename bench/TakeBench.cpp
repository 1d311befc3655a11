#include <benchmark/benchmark.h>

#include <chrono>

#include "CpuTime.h"
#include "Playing.h"
#include "SceneScaling.h"

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/performers/NoteFloatEmitter.h"
#include "game/screens/RecordBar.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"

using namespace Velmora;
using Testing::GameDriver;

namespace {

/// Each frame of a take that follows the chart is one iteration, ended by `endFrame`, the frames
/// of its presses included. The take starts over before its notes run out, and `prepare` runs
/// untimed each time it does.
void MeasureTake(benchmark::State& state, GameDriver& game, const std::function<void()>& prepare,
                 const std::function<void()>& endFrame) {
    game.Tap("Record");
    game.Wait(1);
    CpuTime cpu(state);
    bool running = state.KeepRunning();
    while (running) {
        state.PauseTiming();
        Recording::UI::RecordBar::Active()->RetryTake();
        prepare();
        state.ResumeTiming();
        cpu.Start();
        game.afterEachFrame = [&] {
            if (!running) return;
            endFrame();
            cpu.Stop();
            running = state.KeepRunning();
            cpu.Start();
        };
        game.FollowTheChart(
            {.until = [&] { return !running || Recording::RecordingServices::SongTime() > 14; }});
        game.afterEachFrame = nullptr;
    }
}

/// Everything in a frame of a take but drawing, with notes falling and droplets flying. The sound
/// is mixed on this thread here, and counts. Budget: half of Frame/Baseline.
void UpdateCloseUp(benchmark::State& state) {
    GameDriver game;
    ChooseJasmineFlower(game);
    const auto waitForNotes = [&] { game.Wait(2.4); };
    MeasureTake(state, game, waitForNotes, [] {});
}
BENCHMARK(UpdateCloseUp)->Name("Update/CloseUp")->Unit(benchmark::kMillisecond);

/// A whole frame of a take in the grassland, with notes, droplets and a dozen bubbles, the scene as
/// large as the game would draw it.
/// Budget: 12 times Frame/Baseline.
void FrameCloseUp(benchmark::State& state) {
    GameDriver game;
    auto& bubbles = ChooseJasmineFlowerInTheMeadow(game);

    const auto blowBubbles = [&] {
        game.drawsEveryFrame = false;
        for (int hole = 1; hole <= 10; ++hole) {
            const int finger = game.Press(fmt::format("Hole {}", hole));
            game.Wait(0.2);
            game.Release(finger);
        }
        game.DrawFrame();
        game.drawsEveryFrame = true;
    };
    double bubbleFrames = 0;
    SceneScaling scaling(state);
    game.drawsEveryFrame = true;
    game.Wait(2);
    MeasureTake(state, game, blowBubbles, [&] {
        Graphics::Finish();
        bubbleFrames += bubbles.BubbleCount();
        scaling.Count();
    });
    state.counters["bubbles"] = {bubbleFrames, benchmark::Counter::kAvgIterations};
}
BENCHMARK(FrameCloseUp)
    ->Name("Frame/CloseUp")
    ->Iterations(240)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The longest frame of a run's first take, its first note and first bubble included, with no
/// shader remembered from an earlier run. Budget: 100 ms, beyond which the music clock slows.
void LongestFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    GameDriver game;
    game.drawsEveryFrame = true;
    game.frameSeconds = 1.0 / 30;
    ChooseJasmineFlower(game);
    game.Tap("Record");
    Graphics::Finish();

    for (auto _ : state) {
        Clock::duration longest{};
        auto last = Clock::now();
        game.FollowTheChart({.until = [&] {
            Graphics::Finish();
            const auto now = Clock::now();
            longest = std::max(longest, now - std::exchange(last, now));
            return false;
        }});
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
    }
    unsetenv("MESA_SHADER_CACHE_DISABLE");
}
BENCHMARK(LongestFrame)
    ->Name("Frame/LongestOfTake")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
