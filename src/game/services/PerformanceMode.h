#pragma once

#include "game/core/EventBus.h"

namespace Velmora::Game {

struct PerformanceModeChangedEvent {
    using Is = Core::IEvent;
    bool Idle = true;
};

/// Tells the performers whether anybody is playing.
namespace PerformanceMode {

/// Starts following the stage and the session. Once a run, before the first scene loads.
void Init();

/// Neither is the stage focused on the instrument nor is a take audibly playing back.
bool IsIdle();
/// The session last reported that it is playing.
bool IsPlayback();
/// Whether playback is inside a chapter that has notes.
void SetPlaybackAudible(bool audible);

}  // namespace PerformanceMode
}  // namespace Velmora::Game
