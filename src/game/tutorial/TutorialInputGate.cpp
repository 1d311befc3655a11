/*
 * Blocks presses and navigation while the tutorial restricts input. Raycast finds out what a press
 * would hit and, if that is not allowed, adds the gate's own object as a topmost hit.
 * SyncNavigation, run from Update, holds the event system's navigation off, and RestoreNavigation
 * puts the saved setting back.
 */
#include "game/tutorial/TutorialInputGate.h"

#include "game/services/TutorialGates.h"

namespace Velmora::Tutorial {

void TutorialInputGate::Raycast(const PointerEvent& pointer, std::vector<RaycastResult>& results) {
    EventSystem* events = EventSystem::Current();
    // `TopHit` queries all raycasters, this one included; the flag makes that inner call return at
    // once instead of recursing.
    if (_queryingOtherRaycasters || !events || !TutorialGates::IsInputRestricted()) return;
    if (TutorialGates::AllowsUiInteraction(TopHit(*events, pointer))) return;
    results.push_back({.object = Object(),
                       .module = this,
                       .sortingOrder = Topmost,
                       .depth = Topmost,
                       .index = int(results.size()),
                       .screenPosition = pointer.position});
}

SceneObject* TutorialInputGate::TopHit(EventSystem& events, const PointerEvent& pointer) {
    // The destructor lowers the flag on every way out, an exception included.
    struct Query {
        bool& running;
        ~Query() { running = false; }
    } query{_queryingOtherRaycasters = true};
    events.RaycastAll(pointer, _hits);
    return _hits.empty() ? nullptr : _hits.front().object.Get();
}

void TutorialInputGate::SyncNavigation() {
    EventSystem* events = EventSystem::Current();
    const bool restricted = TutorialGates::IsInputRestricted();
    // When the current event system changes, the old one gets its setting back before the new one
    // is taken over.
    if (!restricted || _navigationSystem != events) RestoreNavigation();
    if (!restricted || !events) return;

    // Saved only on taking over a system; saving on each call would record the false that is set
    // below.
    if (!_navigationSystem) {
        _navigationSystem = events;
        _savedNavigation = events->sendNavigationEvents;
    }
    events->sendNavigationEvents = false;
    events->SetSelected(nullptr);
}

void TutorialInputGate::RestoreNavigation() {
    if (_navigationSystem) _navigationSystem->sendNavigationEvents = _savedNavigation;
    _navigationSystem = nullptr;
}

}  // namespace Velmora::Tutorial
