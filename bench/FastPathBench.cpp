#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "Playing.h"

#include "engine/drawing/PostEffects.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/screens/RecordBar.h"
#include "game/services/RecordingServices.h"
#include "support/GameDriver.h"

// What each of the software renderer's fast paths saves: the same frames drawn with it off and on
// by turns, in one run, the scene at a fixed share of the screen, so that only the path differs.
// `saved` is the share of a picture with the path on that turning it off would add; a path pays
// where that is a tenth or more. Upscale1080 does the same with the edge-aware filter that brings
// the scene up to the screen on, and off for the S-shaped stretch it replaced: there `savedMs`
// below 0 is what the filter adds to a picture.

using namespace Velmora;
using namespace Velmora::Recording;
using Testing::GameDriver;

namespace {

enum class Path { StillScene, PiecesAndShaft, All, Upscale };

FastPaths Without(Path path) {
    FastPaths paths;
    switch (path) {
        case Path::StillScene: paths.stillScene = false; break;
        case Path::PiecesAndShaft: paths.piecesAndShaft = false; break;
        case Path::All: paths = FastPaths::None(); break;
        case Path::Upscale: break;
    }
    return paths;
}

uint64_t FastPathRuns::*RunsOf(Path path) {
    switch (path) {
        case Path::PiecesAndShaft: return &FastPathRuns::piecesAndShaft;
        default: return &FastPathRuns::stillScene;
    }
}

/// Has the pictures from the next take the path, or not.
void Take(Path path, bool on) {
    if (path == Path::Upscale) return PostEffects::Stretch(!on);
    Graphics::ChooseFastPaths(on ? FastPaths{} : Without(path));
}

/// Times frames in blocks, with the path on and off by turns, and the first frames of each block
/// left out while what the path keeps is made again. Each round draws a block of each, the first
/// round on first, the next off first, so that a slow drift of the machine counts against neither.
class Alternation {
public:
    static constexpr int Rounds = 6;
    static constexpr int Settling = 10;  ///< frames: StillScene keeps from the third alike
    static constexpr int Timed = 30;     ///< frames

    explicit Alternation(Path path) : _path(path), _ran(RunsOf(path)), _from(Ran()) {
        Take(path, true);
    }
    ~Alternation() { Take(_path, true); }

    bool Running() const { return _block < 2 * Rounds; }

    /// The time since the last frame does not count, as after the take or playback started again.
    void Gap() { _last.reset(); }

    /// At the end of each frame.
    void Frame() {
        const auto now = Clock::now();
        if (_last && _inBlock >= Settling && Running()) {
            (IsOn() ? _onTimes : _offTimes)
                .push_back(std::chrono::duration<double, std::milli>(now - *_last).count());
        }
        _last = now;
        if (++_inBlock < Settling + Timed) return;
        _inBlock = 0;
        ++_block;
        Take(_path, IsOn());
    }

    void Report(benchmark::State& state) {
        const double on = Median(_onTimes), off = Median(_offTimes);
        state.counters["onMs"] = on;
        state.counters["offMs"] = off;
        state.counters["savedMs"] = off - on;
        state.counters["saved"] = on > 0 ? (off - on) / on : 0;
        state.counters["rounds"] = Rounds;
        // Of the frames drawn with the path on, in how many it ran.
        state.counters["ran"] = double(Ran() - _from) / double(Rounds * (Settling + Timed));
    }

private:
    using Clock = std::chrono::steady_clock;

    bool IsOn() const { return (_block % 2 == 0) == ((_block / 2) % 2 == 0); }

    static double Median(std::vector<double> times) {
        if (times.empty()) return 0;
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return times[times.size() / 2];
    }

    /// How often the path ran so far; for them all and the upscale, the still scene.
    uint64_t Ran() const { return FastPathCount::Runs().*_ran; }

    Path _path;
    uint64_t FastPathRuns::*_ran;
    uint64_t _from;
    int _block = 0;
    int _inBlock = 0;
    std::optional<Clock::time_point> _last;
    std::vector<double> _onTimes, _offTimes;
};

/// The game as it draws the screen, with the scene at `share` of its width and height.
void DrawAsTheGame(GameDriver& game, int width, int height, float share) {
    game.device.Resize(width, height);
    Graphics::ScaleSceneToCost(false);
    Graphics::ScaleScene(share);
}

void StopDrawingAsTheGame() {
    Graphics::ScaleScene(1);
}

/// The overview of a place during playback, as Frame/ and Frame1080/ draw it.
void Overview(benchmark::State& state, std::string_view place, Path path, int width, int height,
              float share) {
    GameDriver game;
    DrawAsTheGame(game, width, height, share);
    TakeJasmineFlowerTo(game, place);
    game.drawsEveryFrame = true;
    game.Wait(2);
    game.drawsEveryFrame = false;

    for (auto _ : state) {
        Alternation turns(path);
        while (turns.Running()) {
            if (!RecordingServices::Is(RecordingState::Playing) ||
                RecordingServices::SongTime() > 8) {
                RecordingServices::Session()->SeekTo(0);
                RecordingServices::Session()->PlayAll();
                game.Wait(1);
                turns.Gap();
            }
            game.DrawFrame();
            turns.Frame();
        }
        turns.Report(state);
    }
    StopDrawingAsTheGame();
}

/// A take in the meadow with a dozen bubbles in the air, as Frame/CloseUp draws it.
void CloseUp(benchmark::State& state, Path path, int width, int height, float share) {
    GameDriver game;
    DrawAsTheGame(game, width, height, share);
    ChooseJasmineFlowerInTheMeadow(game);
    game.Tap("Record");
    game.Wait(1);

    for (auto _ : state) {
        Alternation turns(path);
        while (turns.Running()) {
            Recording::UI::RecordBar::Active()->RetryTake();
            for (int hole = 1; hole <= 10; ++hole) {
                const int finger = game.Press(fmt::format("Hole {}", hole));
                game.Wait(0.2);
                game.Release(finger);
            }
            game.drawsEveryFrame = true;
            game.DrawFrame();
            turns.Gap();
            game.afterEachFrame = [&] { turns.Frame(); };
            game.FollowTheChart(
                {.until = [&] { return !turns.Running() || RecordingServices::SongTime() > 14; }});
            game.afterEachFrame = nullptr;
            game.drawsEveryFrame = false;
        }
        turns.Report(state);
    }
    StopDrawingAsTheGame();
}

/// A new player's first minute: the tutorial's welcome card over the classroom, with nothing
/// touched; or the take of its song, played, where the notes move and little else does.
void Tutorial(benchmark::State& state, bool song, Path path, int width, int height, float share) {
    GameDriver game;
    DrawAsTheGame(game, width, height, share);
    game.Start();
    game.PlayTutorial([&] { return game.TutorialPage() == "welcome"; });
    if (song) {
        game.PlayTutorial([] {
            return RecordingServices::Is(RecordingState::Recording) &&
                   RecordingServices::SongTime() > 1;
        });
    }
    game.drawsEveryFrame = true;

    for (auto _ : state) {
        Alternation turns(path);
        game.afterEachFrame = [&] { turns.Frame(); };
        if (song) {
            game.PlayTutorial([&] {
                return !turns.Running() || !RecordingServices::Is(RecordingState::Recording);
            });
            if (turns.Running()) state.SkipWithError("The tutorial's take ended before the turns");
        } else {
            while (turns.Running()) game.DrawFrame();
        }
        game.afterEachFrame = nullptr;
        turns.Report(state);
    }
    game.drawsEveryFrame = false;
    StopDrawingAsTheGame();
}

constexpr std::pair<Path, const char*> Paths[] = {
    {Path::StillScene, "StillScene"},
    {Path::PiecesAndShaft, "PiecesAndShaft"},
    {Path::All, "All"},
};

/// The scene at the shares the game mostly drew it with, at each size, on 8 cores.
constexpr struct Size {
    const char* name;
    int width, height;
    float share;
} Sizes[] = {{"720", 1280, 720, 0.875f}, {"1080", 1920, 1080, 0.75f}};

/// The three overviews, the close-up and the tutorial, as `prefix`/scene.
void Register(const std::string& prefix, Path path, const Size& size) {
    for (const auto& [place, placeName] : {std::pair{EnvironmentScene::Classroom, "Classroom"},
                                           std::pair{EnvironmentScene::Rooftop, "Rooftop"},
                                           std::pair{EnvironmentScene::Grassland, "Grassland"}}) {
        benchmark::RegisterBenchmark(fmt::format("{}/{}", prefix, placeName).c_str(),
                                     [=](benchmark::State& state) {
                                         Overview(state, place, path, size.width, size.height,
                                                  size.share);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(
        fmt::format("{}/CloseUp", prefix).c_str(),
        [=](benchmark::State& state) { CloseUp(state, path, size.width, size.height, size.share); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const bool song : {false, true}) {
        benchmark::RegisterBenchmark(
            fmt::format("{}/{}", prefix, song ? "TutorialSong" : "TutorialCard").c_str(),
            [=](benchmark::State& state) {
                Tutorial(state, song, path, size.width, size.height, size.share);
            })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool registered = [] {
    for (const Size& size : Sizes) {
        for (const auto& [path, pathName] : Paths) {
            Register(fmt::format("FastPath{}/{}", size.name, pathName), path, size);
        }
    }
    // At the share that the game draws the scene at on 8 cores.
    Register("Upscale1080", Path::Upscale, {"1080", 1920, 1080, 0.5f});
    return true;
}();

}  // namespace
