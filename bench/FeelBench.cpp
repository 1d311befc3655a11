#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "engine/platform/Device.h"
#include "support/Listening.h"
#include "support/RealGame.h"

namespace Velmora::Testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int FrameBytes = 2 * sizeof(float);
constexpr int BlockBytes = SoundBlockFrames * FrameBytes;

constexpr size_t NotesInTake = 16;

/// A take of Happy Birthday with a high E each second, far above the piano, so that the mix shows
/// where each of them begins.
std::string TakeSave() {
    std::string notes;
    for (int second = 1; second <= int(NotesInTake); ++second) {
        notes += fmt::format(R"({}{{"time": {}, "audioEvent": "Play_Harmonica_E7",)"
                             R"( "inputId": "2:3:0", "duration": 0.3}})",
                             notes.empty() ? "" : ", ", second);
    }
    return fmt::format(R"("tracks": [{{"songId": "happy_birthday", "notes": [{}],)"
                       R"( "chapters": [{{"index": 0, "duration": 18}}]}}])",
                       notes);
}

/// SDL's disk driver mixes a block, writes it and sleeps for its length in whole milliseconds, so
/// it runs a little ahead of the clock, or behind it when the machine is busy. Its writes go
/// through a stdio buffer, so the file grows by a buffer's worth at a time: the block that
/// overflowed it, and any written since, are held back. This watches the file from a thread of its
/// own, and counts them in.
class MixWatch {
public:
    explicit MixWatch(Path file)
        : _file(std::move(file)), _watch([this](const std::stop_token& stop) { Watch(stop); }) {}

    /// Whether it has seen enough growth to say the driver's pace.
    bool Ready() const {
        const std::scoped_lock lock(_mutex);
        return _growth.size() > 20;
    }

    /// Frames mixed by now: in the file, and still in the buffer.
    double FramesNow() const {
        const auto now = Clock::now();
        const std::scoped_lock lock(_mutex);
        const Growth& last = _growth.back();
        double frames = double(last.bytes) / FrameBytes;
        if (_step > BlockBytes) {
            // The block that made the buffer overflow, and one for each block length since.
            const double since = std::chrono::duration<double>(now - last.at).count();
            const int most = int(_step / BlockBytes);
            frames += SoundBlockFrames *
                      std::min(most, 1 + int(since * FramesPerSecondLocked() / SoundBlockFrames));
        }
        return frames;
    }

    /// How many frames the driver mixes in a second of real time.
    double FramesPerSecond() const {
        const std::scoped_lock lock(_mutex);
        return FramesPerSecondLocked();
    }

    /// Blocks for as long as the file holds fewer.
    void AwaitFrames(double frames) const {
        Eventually([&] {
            std::error_code error;
            return double(std::filesystem::file_size(_file, error)) / FrameBytes >= frames;
        });
    }

    const Path& File() const { return _file; }

private:
    struct Growth {
        Clock::time_point at;
        uintmax_t bytes;
    };

    double FramesPerSecondLocked() const {
        if (_growth.size() < 2) return SampleRate;
        const Growth &first = _growth.front(), &last = _growth.back();
        const double seconds = std::chrono::duration<double>(last.at - first.at).count();
        return double(last.bytes - first.bytes) / FrameBytes / seconds;
    }

    void Watch(const std::stop_token& stop) {
        uintmax_t known = 0;
        while (!stop.stop_requested()) {
            std::error_code error;
            const uintmax_t bytes = std::filesystem::file_size(_file, error);
            if (!error && bytes != known) {
                const std::scoped_lock lock(_mutex);
                if (known != 0) _step = std::min(_step, bytes - known);
                _growth.push_back({Clock::now(), bytes});
                known = bytes;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    Path _file;
    mutable std::mutex _mutex;
    std::vector<Growth> _growth;
    uintmax_t _step = UINTMAX_MAX;  ///< the least the file was seen to grow by
    std::jthread _watch;
};

/// From `from` to `to` frames of the mix, as interleaved stereo.
std::vector<float> ReadMix(const Path& file, double from, double to) {
    std::ifstream stream(file, std::ios::binary);
    const auto start = std::streamoff(std::max(0.0, from)) * FrameBytes;
    std::vector<float> samples(size_t(std::max(0.0, to - std::max(0.0, from))) * 2);
    stream.seekg(start);
    stream.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 4));
    samples.resize(size_t(stream.gcount()) / sizeof(float) / 2 * 2);
    return samples;
}

/// xdotool's own X connection sends the event; this returns as soon as it has, not at the next
/// look at whether it has ended.
void Xdotool(const Desktop& desktop, std::vector<std::string> words) {
    words.insert(words.begin(), "xdotool");
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::string display = "DISPLAY=" + desktop.Name();
    std::array<char*, 2> environment{display.data(), nullptr};
    pid_t id = 0;
    if (posix_spawnp(&id, "xdotool", nullptr, nullptr, arguments.data(), environment.data()) != 0)
        throw std::runtime_error("xdotool did not start");
    int status = 0;
    waitpid(id, &status, 0);
}

/// Seconds from the start of `mix` until a note stands out from what sounded before it: a tenth of
/// the peak that follows, and well above the room's own sound. Negative when there is none.
double OnsetAfter(Stereo before, Stereo after) {
    const float room = PeakOf(before), peak = PeakOf(after);
    if (peak < 4 * room) return -1;
    const float threshold = std::max(peak / 10, 2 * room);
    const auto loud =
        std::ranges::find_if(after, [&](float s) { return std::abs(s) >= threshold; });
    return SecondsOf({after.begin(), loud});
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// From the usual size, which is where the game's controls were learnt. Once it is larger they look
/// a little different, so this gives the game a moment to draw at the new size.
void Enlarge(RealGame& game, int width, int height) {
    if (width == 1280) return;
    game.desktop.ResizeWindow(width, height);
    if (!Eventually([&] { return game.desktop.WindowSize() == std::pair(width, height); }, 10)) {
        throw std::runtime_error("The window kept its size.");
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

/// A player's view of the game at that size: free play on Happy Birthday.
std::unique_ptr<RealGame> OpenFreePlay(int width, int height) {
    auto game = std::make_unique<RealGame>(TakeSave(), fmt::format("{}x{}x24", width, height));
    game->Click("Library", "Song 01");
    game->Click("Song 01", "Enter");
    game->Click("Enter", "Hole 5");
    Enlarge(*game, width, height);
    return game;
}

/// From a click on a hole until the mix holds its note, in the real program with the mix written
/// to a file. The click's moment is the mix's length when xdotool has sent it; the delay is counted
/// in frames of the mix, then turned into real time at the pace the driver kept. Budget: a median
/// of 15 ms at both sizes, and no more than 5 ms between them.
void MeasurePressToOnset(benchmark::State& state, int width, int height) {
    const auto game = OpenFreePlay(width, height);
    const MixWatch watch(game->desktop.SoundFile());
    if (!Eventually([&] { return watch.Ready(); }, 10)) {
        return state.SkipWithError("The mix is not being written.");
    }
    game->PointAt("Hole 5");

    std::mt19937 random(15);
    std::vector<double> delays;
    int lost = 0;  ///< heard later than `After`, or never
    for (auto _ : state) {
        // Long enough for the last note's release to fade, and at no fixed phase of the blocks.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(600'000, 900'000)(random)));
        Xdotool(game->desktop, {"mousedown", "1"});
        const double mark = watch.FramesNow();
        const double rate = watch.FramesPerSecond();

        // A busy machine may take many frames to see the press.
        constexpr double Before = 0.1, After = 1;
        watch.AwaitFrames(mark + After * SampleRate);
        const std::vector<float> mix =
            ReadMix(watch.File(), mark - Before * SampleRate, mark + After * SampleRate);
        const size_t split = size_t(Before * SampleRate) * 2;
        const double onset = OnsetAfter(Stereo(mix).first(split), Stereo(mix).subspan(split));
        Xdotool(game->desktop, {"mouseup", "1"});
        if (onset < 0) {
            ++lost;
            state.SetIterationTime(After);
            continue;
        }

        const double seconds = onset * SampleRate / rate;
        delays.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["lost"] = lost;
    if (delays.empty()) return state.SkipWithError("No click made a sound.");
    state.counters["median ms"] = Median(delays);
    state.counters["least ms"] = std::ranges::min(delays);
    state.counters["most ms"] = std::ranges::max(delays);
    state.counters["driver pace"] = watch.FramesPerSecond() / SampleRate;
}
/// A failure ends the benchmark rather than the program, so that the game and its display close.
template <class... Sizes>
void Guarded(benchmark::State& state, void (*measure)(benchmark::State&, Sizes...),
             Sizes... sizes) {
    try {
        measure(state, sizes...);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void PressToOnset(benchmark::State& state, int width, int height) {
    Guarded(state, MeasurePressToOnset, width, height);
}
BENCHMARK_CAPTURE(PressToOnset, 1280x720, 1280, 720)
    ->Name("Feel/PressToOnset/1280x720")
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToOnset, 2560x1440, 2560, 1440)
    ->Name("Feel/PressToOnset/2560x1440")
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The times at which the tone of that MIDI note sets in, in seconds from the start of `mix`.
std::vector<double> OnsetsOfTone(Stereo mix, double midi) {
    constexpr int Window = 512, Hop = 64;
    std::vector<float> levels;
    for (size_t at = 0; at + Window * 2 <= mix.size(); at += Hop * 2) {
        levels.push_back(LevelOfNote(mix.subspan(at, Window * 2), midi));
    }
    if (levels.empty()) return {};
    const float loud = std::ranges::max(levels) - 20, quiet = loud - 10;
    std::vector<double> onsets;
    bool armed = true;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (armed && levels[i] >= loud) onsets.push_back(double(i * Hop) / SampleRate);
        armed = levels[i] < quiet || (armed && levels[i] < loud);
    }
    return onsets;
}

/// When each harmonica note of the recorded take sets in, played back on a window of that size, in
/// seconds.
std::vector<double> PlayBack(int width, int height) {
    RealGame game(TakeSave(), fmt::format("{}x{}x24", width, height));
    game.Click("Library", "Song 01");
    game.Click("Song 01", "Play");
    Enlarge(game, width, height);
    const MixWatch watch(game.desktop.SoundFile());
    const size_t from = game.desktop.Sound().size();
    // Once, and without looking, since on a larger window the button looks a little different.
    game.PointAt("Play");
    game.desktop.Run({"xdotool", "click", "1"});

    std::vector<double> onsets;
    const auto heardAll = [&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<float> sound = game.desktop.Sound();
        const Stereo played = Stereo(sound).subspan(std::min(from, sound.size()));
        onsets = OnsetsOfTone(played, 100);
        return onsets.size() >= NotesInTake && SecondsOf(played) > onsets.back() + 3;
    };
    if (!Eventually(heardAll, 300)) throw std::runtime_error("The take did not end.");
    // In real time: the song's clock keeps it, and the driver's pace varies with the machine's
    // load.
    for (double& onset : onsets) onset *= SampleRate / watch.FramesPerSecond();
    return onsets;
}

/// How much longer the same take lasts when it is played back on a large window, from its first
/// harmonica note to its last in the mix. Budget: within 1 %.
void MeasurePlaybackLength(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> usual = PlayBack(1280, 720), large = PlayBack(2560, 1440);
        if (usual.size() < 2 || usual.size() != large.size()) {
            return state.SkipWithError(
                fmt::format("{} and {} notes were heard.", usual.size(), large.size()).c_str());
        }
        const double usualSpan = usual.back() - usual.front();
        const double largeSpan = large.back() - large.front();
        state.SetIterationTime(largeSpan);
        state.counters["1280x720 s"] = usualSpan;
        state.counters["2560x1440 s"] = largeSpan;
        state.counters["large / usual"] = largeSpan / usualSpan;
    }
}
void PlaybackLength(benchmark::State& state) {
    Guarded(state, MeasurePlaybackLength);
}
BENCHMARK(PlaybackLength)
    ->Name("Feel/PlaybackLength")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Velmora::Testing
