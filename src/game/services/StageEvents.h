#pragma once

#include "game/core/Events.h"

namespace Velmora::Game {

/// The camera is about to set off for the close-up.
struct StageFocusStartedEvent {
    using Is = Core::IEvent;
    Core::InstrumentId Instrument = Core::InstrumentId::Harmonica;
};

/// The camera has arrived at the close-up (`Focused`), or is just setting off back to the overview.
struct StageFocusChangedEvent {
    using Is = Core::IEvent;
    Core::InstrumentId Instrument = Core::InstrumentId::Guitar;
    bool Focused = false;
};

}  // namespace Velmora::Game
