#include <algorithm>
#include <cmath>

#include "Banks.h"
#include "Sampler.h"
#include "engine/base/Math.h"
#include "music/songs/Charts.h"
#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora::Tools {
namespace {

using Songs::HighestPianoKey;
using Songs::LowestPianoKey;

constexpr int PianoProgram = 0;
constexpr int HarmonicaProgram = 22;

// Mean levels of one note in dB below full scale, as heard in the close-up. The piano of a take is
// then about 6 dB behind a tune played on the middle of the holes.
constexpr float HarmonicaDb = -16;
constexpr float PianoDb = -22.5f;
// The game turns the harmonica down by 10 dB as the camera draws back. Over this stretch of the way
// the piano falls by 13, since its part in playback has twice the power of its part in a take.
constexpr float CloseUpMetres = 0.4f;
constexpr float OverviewMetres = 1.8f;

/// Makes the mean level of the stretch from `first` to `last` be `decibels`.
void Level(Samples& samples, int first, int last, float decibels) {
    double energy = 0;
    for (int i = first; i < last; ++i) energy += samples[i] * samples[i];
    const auto gain = float(std::pow(10, decibels / 20) / std::sqrt(energy / (last - first)));
    for (float& sample : samples) sample *= gain;
}

/// Drops what comes before the note first reaches `share` of its peak, but for a short way in.
void TrimOnset(Samples& samples, float share, int wayIn) {
    const float peak = std::abs(std::ranges::max(samples, {}, [](float s) { return s * s; }));
    const auto speaks =
        std::ranges::find_if(samples, [&](float s) { return std::abs(s) >= peak * share; });
    samples.erase(samples.begin(), speaks - std::min<ptrdiff_t>(wayIn, speaks - samples.begin()));
    for (int i = 0; i < wayIn; ++i) samples[i] *= SmoothStep(float(i) / float(wayIn));
}

/// Cuts the sound off at the place that best repeats `start`, blends the two, and returns the
/// length of the loop.
int CloseLoop(Samples& samples, int start, int shortest) {
    constexpr int Blend = FramesIn(0.15);
    constexpr int Stride = 13;
    const auto mismatch = [&](int end) {
        float sum = 0;
        for (int back = 1; back <= Blend; back += Stride) {
            const float difference = samples[end - back] - samples[start - back];
            sum += difference * difference;
        }
        return sum;
    };

    int end = 0;
    float least = INFINITY;
    for (int candidate = start + shortest; candidate <= std::ssize(samples); ++candidate) {
        if (const float found = mismatch(candidate); found < least) {
            least = found;
            end = candidate;
        }
    }
    samples.resize(end);
    for (int back = 1; back <= Blend; ++back) {
        samples[end - back] = Lerp(samples[start - back], samples[end - back], float(back) / Blend);
    }
    return end - start;
}

void AddHarmonicaNote(BankWriter& bank, Sampler& harmonica, const std::string& event, int midi) {
    constexpr int LoopStart = FramesIn(0.8);
    constexpr int LowestSteadyKey = 60;  // the sample below it swells and sinks by 10 dB
    Samples note = harmonica.PlayInTune(midi, 96, 3, LowestSteadyKey);
    TrimOnset(note, 0.2f, FramesIn(0.003));
    const int loopFrames = CloseLoop(note, LoopStart, FramesIn(1));
    // Equally strong, the top notes would sound far louder.
    const float softening = 1.2f * Clamp01(float(midi - 72) / 28);
    Level(note, 0, int(note.size()), HarmonicaDb - softening);
    bank.Add(event, note,
             {{"loopFrames", loopFrames}, {"sustainFrames", FramesIn(12)}, {"reverb", 0.11}});
}

void AddPianoNote(BankWriter& bank, Sampler& piano, int midi) {
    const float height = float(midi - LowestPianoKey) / (HighestPianoKey - LowestPianoKey);
    Samples note = piano.PlayInTune(midi, 78, Lerp(3.4f, 1.2f, height));
    TrimOnset(note, 0.05f, FramesIn(0.001));
    // Nothing ever lifts a key, so each note dies away soon enough not to blur the next chord.
    for (size_t i = 0; i < note.size(); ++i) {
        note[i] *= SmoothStep(1.6f * (1 - float(i) / float(note.size())));
    }
    Level(note, 0, FramesIn(Lerp(0.6f, 0.15f, height)), PianoDb);
    // A note dies away within 3.4 s, and a song strikes only some of the 88 keys: each is read as
    // it is struck and let go once it has rung out, rather than all of them held for the run.
    bank.Add("Play_Piano_" + NoteNameFromMidi(midi), note,
             {{"pan", 0.9f * (height - 0.35f)},
              {"reverb", 0.3},
              {"nearDistance", CloseUpMetres},
              {"farDistance", OverviewMetres},
              {"readWhenPlayed", true}});
}

}  // namespace

BankWriter MakeHarmonica(const std::filesystem::path& soundFont) {
    Sampler harmonica(soundFont, HarmonicaProgram);
    BankWriter bank(1);
    const auto layout = HarmonicaLayoutSO::Default();
    for (const auto& row : layout.octaves) {
        for (const auto& hole : row.holes) {
            for (const Pitch pitch : {hole.blow, hole.draw}) {
                AddHarmonicaNote(bank, harmonica, layout.GetEventName(pitch), MidiOf(pitch));
            }
        }
    }
    return bank;
}

BankWriter MakePiano(const std::filesystem::path& soundFont) {
    Sampler piano(soundFont, PianoProgram);
    BankWriter bank(1);
    for (int midi = LowestPianoKey; midi <= HighestPianoKey; ++midi)
        AddPianoNote(bank, piano, midi);
    return bank;
}

}  // namespace Velmora::Tools
