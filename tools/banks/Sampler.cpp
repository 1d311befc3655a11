/*
 * Renders single notes of one instrument through FluidSynth and corrects their pitch. PlayInTune
 * plays a note twice: a short take, whose error CentsSharp finds by comparing the power at nearby
 * pitches, then the take it returns, shifted the opposite way. Both takes share one synth and its
 * channel 0, so Play silences the channel and sets the tuning before it strikes the note.
 */
#include "Sampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Velmora::Tools {
namespace {

constexpr double ListenSeconds = 1.2;

// Goertzel's recurrence: one pass gives the power at a single frequency, without a whole spectrum.
double PowerAt(const Samples& samples, double hertz) {
    const double turn = 2 * std::cos(2 * std::numbers::pi * hertz / Rate);
    double last = 0, before = 0;
    for (const float sample : samples) before = std::exchange(last, sample - before + turn * last);
    return last * last + before * before - turn * last * before;
}

/// How sharp the note is: the centre of its energy within 40 cents of where it should be. A low
/// note has hardly any fundamental, so its first few overtones count too.
double CentsSharp(Samples samples, int midi) {
    const double hertz = 440 * std::exp2((midi - 69) / 12.0);
    // A longer listen would narrow the peak until the search below stepped over it.
    samples.resize(std::min<size_t>(samples.size(), FramesIn(300 / hertz)));
    // Fades both ends towards nothing, since an abrupt cut would spread power into neighbouring
    // pitches.
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= std::sin(std::numbers::pi_v<float> * float(i) / float(samples.size()));
    }

    // At 110 Hz, 300 / 110 gives 2 partials; above 150 Hz only the fundamental counts.
    const int partials = std::clamp(int(300 / hertz), 1, 5);
    double total = 0, weighted = 0;
    for (double cents = -40; cents <= 40; cents += 4) {
        double power = 0;
        for (int partial = 1; partial <= partials; ++partial) {
            power += PowerAt(samples, hertz * partial * std::exp2(cents / 1200));
        }
        // Squaring the power lets the peak outweigh its flanks in the average.
        total += power * power;
        weighted += power * power * cents;
    }
    // Written this way round to catch NaN as well as a zero that would spoil the division.
    if (!(total > 0)) throw std::runtime_error("note " + std::to_string(midi) + " is silent");
    return weighted / total;
}

}  // namespace

Sampler::Sampler(const std::filesystem::path& soundFont, int program)
    : _settings(new_fluid_settings(), delete_fluid_settings), _synth(nullptr, delete_fluid_synth) {
    fluid_settings_setnum(_settings.get(), "synth.sample-rate", Rate);
    fluid_settings_setint(_settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(_settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(_settings.get(), "synth.lock-memory", 0);
    // Unpacking every instrument would take most of the run.
    fluid_settings_setint(_settings.get(), "synth.dynamic-sample-loading", 1);
    _synth.reset(new_fluid_synth(_settings.get()));

    const int font = fluid_synth_sfload(_synth.get(), soundFont.c_str(), 0);
    if (font == FLUID_FAILED ||
        fluid_synth_program_select(_synth.get(), 0, font, 0, program) == FLUID_FAILED) {
        throw std::runtime_error("cannot load " + soundFont.string());
    }
    fluid_synth_set_interp_method(_synth.get(), 0, FLUID_INTERP_HIGHEST);
}

Samples Sampler::PlayInTune(int midi, int velocity, double seconds, int lowestKey) {
    const int key = std::max(midi, lowestKey);
    // For midi 58 and lowestKey 60, key 60 is played at -200 cents; if that sounds 7 cents sharp
    // of note 58, the second take uses -207.
    const double cents = 100 * (midi - key);
    const double sharp = CentsSharp(Play(key, velocity, ListenSeconds, cents), midi);
    return Play(key, velocity, seconds, cents - sharp);
}

Samples Sampler::Play(int midi, int velocity, double seconds, double cents) {
    // Both buffers also take the 256 frames rendered first, so seconds must be at least about
    // 0.0054.
    Samples left(FramesIn(seconds)), right(left.size());
    const auto render = [&](int frames) {
        fluid_synth_write_float(_synth.get(), frames, left.data(), 0, 1, right.data(), 0, 1);
    };
    fluid_synth_all_sounds_off(_synth.get(), 0);
    render(256);  // lets the last note go

    fluid_synth_set_gen(_synth.get(), 0, GEN_FINETUNE, float(cents));
    fluid_synth_noteon(_synth.get(), 0, midi, velocity);
    render(int(left.size()));
    // The channels are added, not averaged, so the level is left for the caller to set.
    std::ranges::transform(left, right, left.begin(), std::plus());
    return left;
}

}  // namespace Velmora::Tools
