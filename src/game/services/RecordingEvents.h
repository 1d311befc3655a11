#pragma once

#include "game/core/Events.h"

namespace Velmora::Recording {

enum class RecordingState {
    Idle = 0,
    Recording = 1,  ///< a take of one chapter is running
    Playing = 2,    ///< the whole song is playing back
    Paused = 3,     ///< playback is paused and can resume
};

/// A report of the session's state: it also comes when the state is set to what it already was.
struct RecordingStateChangedEvent {
    using Is = Core::IEvent;
    RecordingState State = RecordingState::Idle;
};

/// A take was stored and saved. Follows the report that the session is idle.
struct ChapterRecordedEvent {
    using Is = Core::IEvent;
    Core::InstrumentId Instrument = Core::InstrumentId::Harmonica;
    int ChapterIndex = 0;
};

/// The clock started or resumed.
struct TransportStartedEvent {
    using Is = Core::IEvent;
};

/// The clock stopped and went back to 0. A pause is not announced.
struct TransportStoppedEvent {
    using Is = Core::IEvent;
};

}  // namespace Velmora::Recording
