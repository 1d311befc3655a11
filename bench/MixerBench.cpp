#include <benchmark/benchmark.h>

#include "engine/sound/Mixer.h"
#include "engine/sound/SoundBank.h"
#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora {
namespace {

/// 48 held notes, all muffled and sent to the room. A block lasts 5333 us; mixing may take 5% of
/// it.
void MixerBlock(benchmark::State& state) {
    const auto bank = std::make_shared<const SoundBank>("Harmonica");
    const auto layout = HarmonicaLayoutSO::Default();
    const auto mixer = std::make_unique<Mixer>();
    for (int voice = 0; voice < 48; ++voice) {
        const Pitch pitch =
            layout.GetPitch(Octave(voice % 3), voice % 4, BreathDirection(voice / 12 % 2));
        Waveform waveform = SoundBank::Find(bank, layout.GetEventName(pitch))->waveform;
        waveform.sustainFrames = 0;
        mixer->Play(waveform, {.left = 0.5f, .right = 0.4f, .reverb = 0.1f, .muffle = 0.3f});
    }

    std::array<float, SoundBlockFrames * 2> block;
    for (auto _ : state) {
        mixer->Mix(block);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(MixerBlock)->Name("Mixer/Block")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Velmora
