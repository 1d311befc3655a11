#pragma once

#include "game/core/EventBus.h"

namespace Velmora::Game {

enum class SaveOutcome {
    Saved = 0,
    DiskFull = 1,
    ReadOnly = 2,  ///< or not ours to write
    Failed = 3,    ///< for another reason
    /// The data folder cannot be made: on the way to it lies a link to nothing, or a file.
    FolderFault = 4,
};

/// The saved game was written after a change, or could not be. Play goes on from memory either way.
struct SaveWrittenEvent {
    using Is = Core::IEvent;
    SaveOutcome Outcome = SaveOutcome::Saved;
};

}  // namespace Velmora::Game
