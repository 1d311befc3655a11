#pragma once

#include <fluidsynth.h>

#include <memory>

#include "BankWriter.h"

namespace Velmora::Tools {

/// One General MIDI instrument of a SoundFont, played dry and in mono.
class Sampler {
public:
    Sampler(const std::filesystem::path& soundFont, int program);

    /// The note held for `seconds`, corrected to equal temperament. One below `lowestKey` is that
    /// key, tuned down.
    Samples PlayInTune(int midi, int velocity, double seconds, int lowestKey = 0);

private:
    Samples Play(int midi, int velocity, double seconds, double cents);

    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> _settings;
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> _synth;
};

}  // namespace Velmora::Tools
