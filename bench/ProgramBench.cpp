#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "support/RealGame.h"

using namespace Velmora;
using namespace Velmora::Testing;

namespace {

/// From launch until the window shows its first frame, the opening's black. Budget: 1 s.
void Startup(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Desktop desktop;
            state.ResumeTiming();
            const auto game = desktop.Launch();
            const auto drawn = [&] { return desktop.Patch({40, 40}).pixels[0].g == 0; };
            if (!Eventually(drawn, 20)) state.SkipWithError("Nothing was drawn.");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(Startup)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

/// `field` is a line of the kernel's status of the process.
double Megabytes(const Process& process, std::string_view field) {
    const std::string status = Files::Read(fmt::format("/proc/{}/status", process.Id())).value();
    return std::stod(status.substr(status.find(field) + field.size())) / 1024;
}

size_t PlacesMadeReady(RealGame& game) {
    const std::string log = game.Program().Errors();
    size_t count = 0;
    for (size_t at = log.find("[EnvironmentSwitcher] 环境 "); at != log.npos;
         at = log.find("[EnvironmentSwitcher] 环境 ", at + 1))
        ++count;
    return count;
}

/// The real program through fifty environment switches and takes. Budget: a peak of 450 MB, and no
/// growth once every environment has been seen.
void Memory(benchmark::State& state) {
    RealGame game;
    game.NameNewSong("Again");
    int rounds = 0;
    for (auto _ : state) {
        // The interface stays on screen through the fade, so the log tells when a place is ready.
        const size_t before = PlacesMadeReady(game);
        game.Click("Next Environment", [&] { return PlacesMadeReady(game) > before; });
        game.Await("Record");
        if (rounds == 0) {
            game.Click("Record", "Hole 5");
        } else {
            game.Click("Record", "Overwrite Dialog/Confirm");
            game.Click("Overwrite Dialog/Confirm", "Hole 5");
        }
        game.PointAt("Hole 5");
        game.desktop.Run({"xdotool", "mousedown", "1", "sleep", "0.3", "mouseup", "1"});
        game.Click("Back", "Record");
        if (++rounds == 8) state.counters["MB after 8"] = Megabytes(game.Program(), "VmRSS:");
    }
    state.counters["MB after 50"] = Megabytes(game.Program(), "VmRSS:");
    state.counters["peak MB"] = Megabytes(game.Program(), "VmHWM:");
}
BENCHMARK(Memory)->Iterations(50)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
