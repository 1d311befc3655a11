/*
 * Synthesises a hummed melody sample by sample, with the pitch worked out anew for each sample and
 * added up into one running phase.
 */
#include "support/Humming.h"

#include "engine/base/Random.h"

namespace Velmora::Testing {

std::vector<float> Singer::Hum(const std::vector<SungNote>& melody) const {
    constexpr float Harmonics[] = {0.25f, 0.2f, 0.08f, 0.04f};
    constexpr float EdgeSeconds = 0.015f;
    // A fixed seed gives the same breath noise in each run.
    SeededRandom random(7);
    std::vector<float> samples;
    // Carried over from note to note, so the wave does not jump where the pitch changes.
    float phase = 0;
    for (const auto [midi, beats] : melody) {
        const float seconds = beats * 60 / bpm;
        // One beat at 100 bpm lasts 0.6 s, which is 9600 samples at 16000 Hz.
        for (int i = 0; i < int(seconds * rate); ++i) {
            const float t = float(i) / rate;
            const float vibrato = 0.25f * std::sin(Tau * 5.5f * t);
            // The note starts `scoop` semitones low and glides up to its pitch between 0.1 and
            // 0.15 s.
            const float slide = scoop * (1 - SmoothStep((t - 0.1f) / 0.05f));
            const float hertz = 440 * std::exp2((midi + transpose + vibrato - slide - 69) / 12);
            phase = std::fmod(phase + Tau * hertz / rate, Tau);

            float voice = 0;
            for (int h = 0; h < 4; ++h) voice += Harmonics[h] * std::sin((h + 1) * phase);
            // The gap is taken from the note's own end, where `left` falls below zero and the
            // clamp silences the voice. Without a gap there are no fades either, and the notes run
            // together.
            const float left = seconds - gapSeconds - t;
            const float swell = gapSeconds > 0 ? Clamp01(std::min(t, left) / EdgeSeconds) : 1;
            samples.push_back(voice * swell + random.Range(-noise, noise));
        }
    }
    return samples;
}

const std::vector<SungNote>& MajorTune() {
    static const std::vector<SungNote> tune{{60, 1},    {60, 1}, {67, 1}, {67, 1}, {69, 1},
                                            {69, 1},    {67, 2}, {65, 1}, {65, 1}, {64, 1.5f},
                                            {64, 0.5f}, {62, 1}, {62, 1}, {60, 2}};
    return tune;
}

}  // namespace Velmora::Testing
