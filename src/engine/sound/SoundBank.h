#pragma once

#include <map>
#include <string>

#include "engine/sound/SoundFile.h"
#include "engine/sound/Voice.h"

namespace Velmora {

/// What posting a name plays, and how it is mixed.
struct SoundEvent {
    Waveform waveform;
    float gain = 1;    ///< a linear factor
    float pan = 0;     ///< -1 left to 1 right
    float reverb = 0;  ///< the share that is sent to the room

    /// A game parameter that scales it, from silence at 0 (or unset) to full at `parameterMax`.
    std::string parameter;
    float parameterMax = 1;

    /// Between these two, in metres, it halves with each doubling of the listener's distance.
    float nearDistance = 1;
    float farDistance = 1;
};

/// Events and their samples: banks/NAME.json lists stretches of banks/NAME.wav.
class SoundBank {
public:
    /// Throws when either file is missing or unsound. Safe from any thread.
    explicit SoundBank(const std::string& name);
    SoundBank(SoundBank&&) = default;

    const SoundEvent* Find(std::string_view event) const;

private:
    SoundFile _file;
    std::map<std::string, SoundEvent, std::less<>> _events;
};

}  // namespace Velmora
