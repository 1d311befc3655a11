/*
 * Runs the whole transcription on synthetic humming and compares the chart with the tune that was
 * sung, for different voices, keys, rates and noise. Input without a melody must give an empty
 * result. The pitch tracker is checked against a direct calculation, and the helpers that resample
 * and write WAV data against small exact examples. Samples are floats, at 16000 per second where
 * the transcriber takes them.
 */
#include "music/voice/HumTranscriber.h"

#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "music/voice/HumKey.h"
#include "music/voice/HumSamples.h"
#include "music/voice/YinPitchTracker.h"
#include "support/Humming.h"

using namespace Velmora;
using namespace Velmora::Songs::Voice;
using namespace Velmora::Testing;
using testing::ElementsAre;

namespace {

std::vector<float> Tone(float hertz, size_t count) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = 0.5f * float(std::sin(2 * std::numbers::pi * hertz * double(i) / 16000));
    }
    return samples;
}

/// The chart must be the melody an octave up, where it lies best on the instrument.
void ExpectChartOf(const std::vector<SungNote>& melody, const HumTranscription& result) {
    // The loop below indexes both lists together, so a wrong count must stop here.
    ASSERT_EQ(result.notes.size(), melody.size());
    const auto layout = HarmonicaLayoutSO::Default();
    float beat = 0;
    for (size_t i = 0; i < melody.size(); ++i) {
        const Score::ChartNote& note = result.notes[i];
        // The hole, octave and breath are turned back into a pitch, so the check does not depend
        // on which of several equal holes was picked.
        EXPECT_EQ(MidiOf(layout.GetPitch(note.octave, note.hole, note.dir)), melody[i].midi + 12)
            << i;
        EXPECT_EQ(note.beat, beat) << i;
        EXPECT_EQ(note.beats, melody[i].beats) << i;
        beat += melody[i].beats;
    }
    EXPECT_EQ(result.totalBeats, beat);
}

TEST(HumTranscriber, HearsTheNotesAndTheRhythmWhoeverSings) {
    const std::vector<SungNote> minorTune{{57, 1}, {60, 1}, {64, 2},    {62, 1},    {60, 1},
                                          {59, 1}, {64, 1}, {60, 1.5f}, {59, 0.5f}, {57, 3}};
    // keyShift is the singer's transposition in whole semitones, wrapped into 0 to 11: -17 + 24 =
    // 7, 14 - 12 = 2, and -4.4 rounds to -4 and gives 8. The minor tune expects the same shifts,
    // as it is charted with the notes of its relative major.
    const struct {
        const char* name;
        Singer singer;
        int keyShift;
    } cases[] = {
        {"plain", {}, 0},
        {"a bass", {.bpm = 72, .transpose = -17}, 7},
        {"a child", {.bpm = 112, .transpose = 14}, 2},
        {"sharp", {.transpose = 3.4f}, 3},
        {"flat", {.transpose = -4.4f}, 8},
        {"scooping", {.bpm = 60, .scoop = 2}, 0},
        {"in a noisy room", {.bpm = 90, .noise = 0.009f}, 0},
        {"at the microphone's rate", {.rate = 44100, .transpose = -5}, 7},
    };
    for (const auto& [name, singer, keyShift] : cases) {
        for (const auto& tune : {MajorTune(), minorTune}) {
            SCOPED_TRACE(std::string(name) + (tune.size() == minorTune.size() ? ", minor" : ""));
            const auto result =
                HumTranscriber::Transcribe(Resample(singer.Hum(tune), singer.rate, 16000));
            ExpectChartOf(tune, result);
            EXPECT_EQ(result.keyShift, keyShift);
            EXPECT_NEAR(result.bpm, singer.bpm, 2);
        }
    }
}

TEST(HumTranscriber, ASteadyToneIsOneNoteOnTheTonic) {
    // 440 Hz is MIDI note 69, nine semitones above a C, hence the shift of 9 and the tonic 72. Two
    // seconds at 120 bpm are 4 beats.
    const auto result = HumTranscriber::Transcribe(Tone(440, 32000));
    EXPECT_THAT(result.notes, ElementsAre(Score::ChartNote{.beats = 4, .octave = Octave::Mid}));
    EXPECT_EQ(result.keyShift, 9);
    EXPECT_EQ(result.bpm, 120);
    EXPECT_EQ(result.rawNoteCount, 1);
    EXPECT_THAT(result.debugMidi, ElementsAre(72));
    // 97 whole analysis windows fit into 32000 samples, so the note ends at 1.94 s, a little
    // before the sound does.
    EXPECT_THAT(result.debugEnd, ElementsAre(97 * 0.02f));
}

TEST(HumTranscriber, HearsNoMelodyWhereThereIsNone) {
    SeededRandom random;
    std::vector<float> hiss(32000);
    for (float& sample : hiss) sample = random.Range(-1, 1);
    std::vector<float> overflowing = Tone(440, 32000);
    // The samples themselves stay finite at up to 5e37, but their squares overflow a float.
    for (float& sample : overflowing) sample *= 1e38f;

    // The first is a good tone that is merely too short; the others are long enough but hold
    // silence, noise or unusable numbers.
    for (const auto& samples : {Tone(440, 4095), std::vector<float>(32000), hiss, overflowing,
                                std::vector<float>(32000, NAN)}) {
        const auto result = HumTranscriber::Transcribe(samples);
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_EQ(result.bpm, 0);
        EXPECT_EQ(result.rawNoteCount, 0);
    }
}

TEST(HumTranscriber, GlitchesInTheSamplesDoNotSpoilTheMelody) {
    std::vector<float> samples = Singer().Hum(MajorTune());
    // 701 is odd, so infinities and NANs alternate. It is also less than the tracker's window of
    // 1024, so no full window is free of them unless they are replaced first.
    for (size_t i = 0; i < samples.size(); i += 701) samples[i] = i % 2 ? NAN : INFINITY;
    ExpectChartOf(MajorTune(), HumTranscriber::Transcribe(samples));
}

TEST(YinPitchTracker, GivesExactlyWhatPlainSummationGives) {
    const std::vector<float> x = Singer{.transpose = -21, .noise = 0.05f}.Hum({{60, 1}});
    // The lags run from 16000 / 1100 to 16000 / 70, that is 14 to 228. A frame needs its window
    // plus the longest lag, 1024 + 228 = 1252 samples. The threshold of 0 keeps the tracker from
    // settling for an early dip, so it reports the lowest.
    const auto frames = YinPitchTracker::Track(x, {.sampleRate = 16000,
                                                   .window = 1024,
                                                   .hop = 320,
                                                   .fMin = 70,
                                                   .fMax = 1100,
                                                   .threshold = 0,
                                                   .gateDb = -32});
    ASSERT_EQ(frames.size(), (x.size() - 1252) / 320 + 1);
    for (size_t i = 0; i < 20; ++i) {
        float lowest = 1;
        double sum = 0;
        for (int tau = 1; tau <= 228; ++tau) {
            // The types matter, since the comparison is exact: each difference is summed in a
            // float, the running total in a double.
            float d = 0;
            for (size_t j = i * 320; j < i * 320 + 1024; ++j) {
                d += (x[j] - x[j + tau]) * (x[j] - x[j + tau]);
            }
            sum += d;
            // The running mean starts at lag 1, so shorter lags are summed though they cannot win.
            if (tau >= 14) lowest = std::min(lowest, float(d * tau / sum));
        }
        EXPECT_EQ(frames[i].aperiodicity, lowest) << i;
    }
}

TEST(YinPitchTracker, FindsAWeakFundamentalUnderItsOctave) {
    // The sum repeats every 106 samples, but nearly does so after 53 as well. That dip is about
    // 0.08 deep, already under the threshold of 0.15, so taking the first good dip would give 302
    // Hz.
    std::vector<float> samples = Tone(2 * 151, 4000);
    const std::vector<float> fundamental = Tone(151, 4000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += 0.2f * fundamental[i];
    for (const auto& frame : YinPitchTracker::Track(samples, {.threshold = .15f})) {
        EXPECT_NEAR(frame.f0, 151, 0.1);
    }
}

TEST(HumSamples, ResamplesByInterpolationAndWritesAWavFile) {
    // Positions past the last sample repeat it, which gives the final 0. Below, 7 samples shrink
    // to 2.8, cut down to 2.
    EXPECT_THAT(Resample({0, 1, 0}, 8000, 16000), ElementsAre(0, 0.5, 1, 0.5, 0, 0));
    EXPECT_THAT(Resample({0, 1, 2, 3, 4, 5, 6}, 40000, 16000), ElementsAre(0, 2.5));
    // Rounded once, from the exact blend at 3 1/3 samples.
    EXPECT_THAT(Resample({0, 1, 0, 1, 0, 1, 0, 1}, 10, 3), ElementsAre(0, 2.0f / 3));

    using namespace std::string_literals;
    // -2 and 2 are clamped to the ends of the 16-bit range. The expected text needs its s suffix,
    // or it would end at the first zero byte.
    EXPECT_EQ(EncodeWav(std::vector{0.5f, -2.0f, 2.0f}, 8000),
              "RIFF\x2A\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x80\x3E\0\0\2\0\x10\0"
              "data\6\0\0\0\0\x40\0\x80\xFF\x7F"s);
}

}  // namespace
