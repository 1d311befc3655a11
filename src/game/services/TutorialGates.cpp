/*
 * Forwards each question to the gates last activated, and gives the unrestricted answer when there
 * are none.
 */
#include "game/services/TutorialGates.h"

#include "engine/base/PerRun.h"

namespace Velmora::Tutorial::TutorialGates {
namespace {
PerRun<const ITutorialGates*> active;
}

void Activate(Component& director, const ITutorialGates& gates) {
    *active = &gates;
    director.UntilDisabled([own = &gates] {
        // Another director may have taken over since, and disabling the earlier one must not
        // remove its successor's gates.
        if (*active == own) *active = nullptr;
    });
}

bool IsInputRestricted() {
    return *active && (*active)->IsInputRestricted();
}

bool AllowsUiInteraction(const SceneObject* target) {
    return !*active || (*active)->AllowsUiInteraction(target);
}

bool HoldsTransport() {
    return *active && (*active)->HoldsTransport();
}

bool RequiresFullPlayback() {
    return *active && (*active)->RequiresFullPlayback();
}

bool IsPlaybackProtected() {
    return *active && (*active)->IsPlaybackProtected();
}

}  // namespace Velmora::Tutorial::TutorialGates
