/*
 * Declares the calls that start, change and stop a note, tied together by the handle that Play
 * returns and the later calls take.
 */
#pragma once

#include <string>

#include "engine/sound/PlayingId.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica {

/// Names one live note.
struct NoteHandle {
    // Zero marks no note, so a default-built handle is invalid.
    Velmora::PlayingId PlayingId = 0;
    Harmonica::Pitch Pitch{};
    std::string InputId;

    static NoteHandle Invalid() { return {}; }
    bool IsValid() const { return PlayingId != 0; }
};

class IHarmonica {
public:
    virtual BreathDirection CurrentBreath() const = 0;
    virtual void SetBreath(BreathDirection direction) = 0;
    /// Invalid, with nothing announced, when the note cannot be sounded.
    virtual NoteHandle Play(Octave octave, int hole, BreathDirection direction, float velocity) = 0;
    virtual void SetVelocity(const NoteHandle& handle, float velocity) = 0;
    virtual void Stop(const NoteHandle& handle, int fadeMs) = 0;

protected:
    // Protected and not virtual: nothing can be deleted through this interface, so an owner must
    // hold the concrete type.
    ~IHarmonica() = default;
};

}  // namespace Velmora::Instruments::Harmonica
