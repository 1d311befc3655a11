/*
 * Measures captured sound so that tests can state what should be heard. Levels and pitch rest on
 * `PowerOfNote`, which weighs a single frequency in a windowed mono copy, while the peak, the
 * onset and the steps are read straight from the interleaved samples.
 */
#include "support/Listening.h"

#include <complex>
#include <sndfile.hh>

#include "support/Driver.h"

namespace Velmora::Testing {
namespace {

float Decibels(double power) {
    // The tiny addend keeps the logarithm finite for silence.
    return float(10 * std::log10(power + 1e-20));
}

/// Both channels as one, faded in and out so that a tone shows only near its own frequency.
std::vector<double> Windowed(Stereo mix) {
    std::vector<double> mono(mix.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        // The window averages 1, so a steady tone keeps its level.
        const double window = 1 - std::cos(2 * std::numbers::pi * double(i) / double(mono.size()));
        mono[i] = window * (mix[i * 2] + mix[i * 2 + 1]) / 2;
    }
    return mono;
}

// Goertzel's recurrence: one pass over the samples gives the strength of one frequency, which need
// not fall on a whole note. MIDI 69 is 440 Hz, and 12 more doubles it.
double PowerOfNote(const std::vector<double>& windowed, double midi) {
    const double angle = 2 * std::numbers::pi * 440 * std::exp2((midi - 69) / 12) / SampleRate;
    const double twiceCosine = 2 * std::cos(angle);
    double older = 0, newer = 0;
    for (const double sample : windowed) {
        older = std::exchange(newer, sample + twiceCosine * newer - older);
    }
    // Twice the squared magnitude is the mean power of a sine: a full-scale one gives 0.5, or
    // about -3 dB, the same as `LevelOf` finds for it.
    return 2 * std::norm((newer - std::polar(1.0, -angle) * older) / double(windowed.size()));
}

}  // namespace

double SecondsOf(Stereo mix) {
    return double(mix.size() / 2) / SampleRate;
}

Stereo Between(Stereo mix, double from, double to) {
    const auto at = [&](double time) {
        // Doubled only after rounding down to a frame, so a cut begins with a left sample. Times
        // past the end give what there is, or nothing; `from` must not exceed `to`.
        return std::min(mix.size(), size_t(time * SampleRate) * 2);
    };
    return mix.subspan(at(from), at(to) - at(from));
}

float PeakOf(Stereo mix) {
    float peak = 0;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    return peak;
}

float LevelOf(Stereo mix) {
    double energy = 0;
    for (const float sample : mix) energy += sample * sample;
    return Decibels(energy / double(mix.size()));
}

float LevelOfNote(Stereo mix, double midi) {
    return Decibels(PowerOfNote(Windowed(mix), midi));
}

double PitchOf(Stereo mix) {
    constexpr int Lowest = 36, Highest = 112;
    const std::vector<double> windowed = Windowed(mix);
    std::vector<double> powers;
    for (int midi = Lowest; midi <= Highest; ++midi) powers.push_back(PowerOfNote(windowed, midi));

    // A tone counts as clear within 20 dB of the strongest, so a low note is found even under
    // louder overtones. The strongest passes its own test, so the search finds something; it may
    // stop on the slope of a tone, and the climb then goes on to its top.
    const double clear = std::ranges::max(powers) / 100;
    auto tone = std::ranges::find_if(powers, [&](double power) { return power >= clear; });
    while (tone + 1 != powers.end() && tone[1] > tone[0]) ++tone;

    // A reed wavers, so its pitch is the middle of its energy rather than the highest point.
    double total = 0, weighted = 0;
    // Weighs half a semitone to either side in steps of 2 cents. Equal power at just 60.00 and
    // 60.10 would give 60.05.
    for (int cents = -50; cents <= 50; cents += 2) {
        const double midi = double(Lowest + (tone - powers.begin())) + cents / 100.0;
        const double power = PowerOfNote(windowed, midi);
        total += power;
        weighted += power * midi;
    }
    return weighted / total;
}

double OnsetOf(Stereo mix) {
    const float tenth = PeakOf(mix) / 10;
    // In silence the threshold is 0 and the first sample meets it, so the onset is 0.
    const auto loud = std::ranges::find_if(mix, [&](float s) { return std::abs(s) >= tenth; });
    return SecondsOf({mix.begin(), loud});
}

float LargestStepOf(Stereo mix) {
    float largest = 0;
    // Neighbours in one channel lie two samples apart; adjacent ones would compare left with
    // right.
    for (size_t i = 2; i < mix.size(); ++i) {
        largest = std::max(largest, std::abs(mix[i] - mix[i - 2]));
    }
    return largest;
}

void SaveRecording(std::string_view name, Stereo mix) {
    std::filesystem::create_directories(Driver::ShotFolder());
    const Path path = Driver::ShotFolder() / fmt::format("{}.wav", name);
    SndfileHandle file(path.string(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, SampleRate);
    // This call counts single samples, not stereo frames.
    if (file.write(mix.data(), std::ssize(mix)) != std::ssize(mix)) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

}  // namespace Velmora::Testing
