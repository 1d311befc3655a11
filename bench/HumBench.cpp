/*
 * Times transcription of one synthetic hum, made before the timed loop, and reports an error when
 * under 250 of its 300 notes come back.
 */
#include <benchmark/benchmark.h>

#include "music/voice/HumTranscriber.h"
#include "support/Humming.h"

using namespace Velmora;

namespace {

/// The longest hum, without a breath. Budget: 350 ms.
void Transcribe(benchmark::State& state) {
    std::vector<Testing::SungNote> melody;
    // Pitches run 55, 60, 65, 56 and so on within 55 to 68, so neighbours always differ, though no
    // gap parts them.
    for (int beat = 0; beat < 300; ++beat) melody.push_back({55 + beat * 5 % 14, 1});
    const std::vector<float> samples = Testing::Singer{.bpm = 100, .gapSeconds = 0}.Hum(melody);
    for (auto _ : state) {
        if (Songs::Voice::HumTranscriber::Transcribe(samples).notes.size() < 250) {
            state.SkipWithError("the melody was not heard");
        }
    }
}
BENCHMARK(Transcribe)->Name("Transcribe/180s")->Unit(benchmark::kMillisecond);

}  // namespace
