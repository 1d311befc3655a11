#pragma once

#include <deque>

#include "engine/sound/Limiter.h"
#include "engine/sound/Reverb.h"
#include "engine/sound/RingQueue.h"
#include "engine/sound/Voice.h"

namespace Velmora {

/// Voices, through the room and the limiter, to the device. `Mix` belongs to the audio thread and
/// never locks or allocates; everything else belongs to the main thread. Only queues join the two.
class Mixer {
public:
    /// With more than this sounding, the oldest makes way.
    static constexpr int MaxVoices = 96;

    /// The new voice's id; 0 when not even making way leaves room.
    uint32_t Play(const Waveform& waveform, const VoiceLevels& levels);
    void Stop(uint32_t id, int fadeFrames);
    void SetPaused(uint32_t id, bool paused);
    void SetLevels(uint32_t id, const VoiceLevels& levels);
    void SetSuspended(bool suspended) { _suspended = suspended; }
    /// A voice that has ended; each is reported once. Call it regularly until there is none.
    std::optional<uint32_t> TakeEnded();

    void Mix(std::span<float, SoundBlockFrames * 2> stereo);

private:
    /// The spare ones are for voices that are making way.
    static constexpr int SlotCount = MaxVoices + 32;

    struct Command {
        enum class Kind { Play, Stop, Pause, Resume, SetLevels } kind = Kind::Play;
        uint32_t id = 0;
        Waveform waveform;
        VoiceLevels levels;
        int fadeFrames = 0;
    };
    struct Slot {
        uint32_t id = 0;  ///< 0 when free
        Voice voice;
    };

    void Send(const Command& command);
    void SendBacklog();
    void Execute(const Command& command);
    void MakeWay();

    // The main thread's
    std::deque<Command> _backlog;  ///< what did not fit in the queue
    uint32_t _lastId = 0;
    int _unreported = 0;  ///< played, and not yet taken as ended; never more than there are slots

    RingQueue<Command, 1024> _commands;
    RingQueue<uint32_t, SlotCount> _ended;
    std::atomic<bool> _suspended = false;

    // The audio thread's
    std::array<Slot, SlotCount> _slots;
    Reverb _reverb;
    Limiter _limiter;
};

}  // namespace Velmora
