#pragma once

#include <map>
#include <memory>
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

/// Events and their samples: banks/NAME.json lists stretches of banks/NAME.wav. In a bank whose
/// events are all marked "readWhenPlayed", each is read from the file when it is wanted, and let go
/// with the last who holds it: for long loops of which one plays at a time.
class SoundBank {
public:
    /// Throws when either file is missing or unsound. Safe from any thread.
    explicit SoundBank(const std::string& name);
    SoundBank(SoundBank&&) = default;

    /// What plays the event, which keeps its samples while it is held. Null when the bank has no
    /// such event, or when its samples cannot be read, which is logged. Only on the thread that
    /// posts sounds.
    static std::shared_ptr<const SoundEvent> Find(const std::shared_ptr<const SoundBank>& bank,
                                                  std::string_view event);

private:
    struct ReadWhenPlayed {
        SoundEvent event;  ///< the samples left out
        int start = 0;
        int frames = 0;
        mutable std::weak_ptr<const SoundEvent> held;
    };

    std::shared_ptr<const SoundEvent> Read(const ReadWhenPlayed& entry) const;

    Path _path;
    SoundFile _file;
    std::map<std::string, SoundEvent, std::less<>> _events;
    std::map<std::string, ReadWhenPlayed, std::less<>> _readWhenPlayed;
};

}  // namespace Velmora
