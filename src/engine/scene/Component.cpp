/*
 * Moves a component between its waking, running and doomed states. The flags say what is wanted,
 * and `SyncRunning` compares them with `_running` and calls the hooks only on a change.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace Velmora {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    World::Current().Settle(*this);
}

void Component::Destroy() {
    // Repeated calls do nothing, so it is listed for freeing once.
    if (std::exchange(_doomed, true)) return;
    World::Current()._doomedComponents.push_back(this);
    SyncRunning();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_doomed || !_enabled || !_object->ActiveInHierarchy()) return RoutineHandle::None;
    return World::Current()._routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    World::Current()._routines.Stop(std::exchange(handle, RoutineHandle::None));
}

bool Component::IsRunning(RoutineHandle handle) const {
    return World::Current()._routines.IsRunning(handle);
}

void Component::UntilDisabled(std::function<void()> action) {
    _untilDisabled.push_back(std::move(action));
}

void Component::WakeIfDue() {
    if (_awake || _doomed || !_object->ActiveInHierarchy()) return;
    // Set before the hook, so that `Awake` cannot be entered twice.
    _awake = true;
    Log::Guarded([&] { Awake(); });
}

void Component::SyncRunning() {
    const bool wanted = _awake && _enabled && !_doomed && _object->ActiveInHierarchy();
    if (wanted == _running) return;
    // Set before any hook runs: if `OnEnable` calls `Destroy`, the nested call sees it running and
    // disables it properly.
    _running = wanted;
    if (wanted) return Log::Guarded([&] { OnEnable(); });

    World::Current()._routines.StopAll(*this);
    // The list is emptied first, so an action added meanwhile waits for the next disabling.
    for (const auto& action : std::exchange(_untilDisabled, {})) action();
    Log::Guarded([&] { OnDisable(); });
}

}  // namespace Velmora
