#pragma once

#include "engine/scene/Component.h"

namespace Velmora::Tutorial {

/// What the game asks the tutorial before it acts.
class ITutorialGates {
public:
    /// A page or the help is on screen.
    virtual bool IsShowing() const = 0;
    virtual bool IsInputRestricted() const = 0;
    virtual bool AllowsUiInteraction(const SceneObject* target) const = 0;
    /// The tutorial has paused the clock and will resume it itself.
    virtual bool HoldsTransport() const = 0;
    /// Playback must be heard from its start to its end: no resuming, no scrubbing.
    virtual bool RequiresFullPlayback() const = 0;
    /// Nothing may interrupt the playback that is running.
    virtual bool IsPlaybackProtected() const = 0;

protected:
    ~ITutorialGates() = default;
};

/// The answers of the enabled tutorial. Without one, nothing is restricted.
namespace TutorialGates {

/// `gates` answers until `director` is next disabled, or another takes over.
void Activate(Component& director, const ITutorialGates& gates);

bool IsInputRestricted();
bool AllowsUiInteraction(const SceneObject* target);
bool HoldsTransport();
bool RequiresFullPlayback();
bool IsPlaybackProtected();

}  // namespace TutorialGates
}  // namespace Velmora::Tutorial
