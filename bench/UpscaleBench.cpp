#include <benchmark/benchmark.h>

#include <GLES3/gl31.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/drawing/PostEffects.h"
#include "engine/drawing/Surface.h"
#include "engine/render/Graphics.h"
#include "support/GameDriver.h"

// What bringing the scene up to a screen of 1920 x 1080 costs alone, from the share of it given
// by the argument in hundredths, with the edge-aware filter and with the S-shaped stretch it
// replaced, by turns in one run: "filterMs" and "stretchMs" a picture, the medians of the blocks.

using namespace Velmora;

namespace {

constexpr int Rounds = 6;
constexpr int Shown = 20;  ///< pictures a block

void Upscale(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Testing::GameDriver game;
    game.device.Resize(1920, 1080);
    game.StartAsRegular();
    const Int2 screen(1920, 1080);
    const Int2 scene = screen * int(state.range(0)) / 100;
    std::vector<double> times[2];
    for (auto _ : state) {
        Graphics::RunAndWait([&] {
            const PostEffects effects(scene, screen, true);
            const Surface output(screen, Surface::Format::Rgba8);
            // Given pixels, which a picture never drawn into has not.
            effects.Developed().BeginDrawing();
            glClear(GL_COLOR_BUFFER_BIT);
            for (int block = 0; block < 2 * Rounds + 2; ++block) {
                // The first round only has both compiled; each round then takes the other first.
                const bool stretch = (block % 2 == 0) == ((block / 2) % 2 == 0);
                PostEffects::Stretch(stretch);
                glFinish();
                const auto began = Clock::now();
                // Each waited for, since the driver may drop a picture that the next covers.
                for (int shown = 0; shown < Shown; ++shown) {
                    effects.Show(effects.Developed(), output);
                    glFinish();
                }
                const std::chrono::duration<double, std::milli> took = Clock::now() - began;
                if (block > 1) times[stretch].push_back(took.count() / Shown);
            }
            PostEffects::Stretch(false);
        });
    }
    const auto median = [](std::vector<double> values) {
        std::ranges::nth_element(values, values.begin() + values.size() / 2);
        return values[values.size() / 2];
    };
    const double filter = median(times[false]), stretch = median(times[true]);
    state.counters["filterMs"] = filter;
    state.counters["stretchMs"] = stretch;
    state.counters["ratio"] = filter / stretch;
}

}  // namespace

BENCHMARK(Upscale)
    ->Name("UpscalePass1080")
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
