/*
 * Times one small save into a progress store that already holds 25 songs of 1000 notes each.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "game/progress/PreferenceProgressStore.h"
#include "support/FakeDevice.h"

using namespace Velmora;

namespace {

/// One change, flush included, with a long recording of every song. Budget: 60 ms.
void SaveFull(benchmark::State& state) {
    Testing::FakeDevice device;
    World world;
    Device::Install(device);

    SeededRandom random;
    Recording::InstrumentTrack track;
    for (int i = 0; i < 1000; ++i) {
        // Each note falls at random within its own fifth of a second, so the times ascend: note 7
        // lies between 1.4 and 1.6 s, and the track lasts about 200 s.
        track.Notes.push_back({(i + random.NextDouble()) / 5, "Play_Harmonica_C5", "1:0:0",
                               random.NextDouble(), random.NextFloat()});
    }
    Game::PreferenceProgressStore store;
    for (int song = 0; song < 25; ++song) store.SaveTrack("song_" + std::to_string(song), track);

    int page = 0;
    // The page rises each time, so no save repeats the value before it.
    for (auto _ : state) store.SaveTutorialPage(0, ++page);
}
BENCHMARK(SaveFull)->Name("Save/Full")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
