/*
 * Events by which the harmonica announces breath changes and the start and end of live notes.
 */
#pragma once

#include "engine/sound/PlayingId.h"
#include "game/core/EventBus.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica {

/// Only on a real change.
struct BreathModeChangedEvent {
    using Is = Core::IEvent;
    BreathDirection Direction = BreathDirection::Blow;
};

// Published only once the sound has a nonzero playing id.
struct NotePlayedEvent {
    using Is = Core::IEvent;
    Harmonica::Pitch Pitch{};
    int Hole = 0;  ///< within the octave
    BreathDirection Direction = BreathDirection::Blow;
    Velmora::PlayingId PlayingId = 0;
};

// Carries the same playing id as the start, which pairs the two.
struct NoteStoppedEvent {
    using Is = Core::IEvent;
    Harmonica::Pitch Pitch{};
    Velmora::PlayingId PlayingId = 0;
};

}  // namespace Velmora::Instruments::Harmonica
