#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Routine.h"
#include "engine/base/Signal.h"

namespace Velmora {

class Gizmos;
class SceneObject;

/// Names a started routine; the default names none.
enum class RoutineHandle : uint64_t { None };

/// A behaviour on a scene object, made by `SceneObject::Add`.
///
/// It wakes once, when its object is first active; is enabled and disabled with its object and its
/// own switch; starts once, before its first update; and hears `OnDestroy` if it ever woke.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    /// Disables it and hides it from searches now; it is freed at the end of the frame.
    void Destroy();

    /// Runs the routine's first step now and the rest on later frames, until it ends or this
    /// component is disabled. `None` when it ended within that first step.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops it, if it still runs, and clears the handle. A routine may stop itself.
    void StopRoutine(RoutineHandle& handle);
    bool IsRunning(RoutineHandle handle) const;

    /// Runs `action` when this is next disabled, just before `OnDisable`.
    void UntilDisabled(std::function<void()> action);
    /// Listens to `signal` until this is next disabled.
    template <class... Args>
    void Listen(Signal<Args...>& signal,
                std::type_identity_t<std::function<void(Args...)>> listener) {
        UntilDisabled([signal = Ref(&signal), id = signal.Add(*this, std::move(listener))] {
            if (signal) signal->Remove(id);
        });
    }

    /// Call after changing fields by hand, as an editor would.
    void Validate() { OnValidate(); }
    void DrawGizmos(Gizmos& gizmos) { OnDrawGizmos(gizmos); }

protected:
    /// Lower goes first, in waking, starting and every phase; ties go by age.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    /// It was just added to its object. Heard awake or not, before any field is set.
    virtual void OnAttached() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnValidate() {}
    virtual void OnDrawGizmos(Gizmos&) {}

private:
    friend class SceneObject;
    friend class World;
    enum Phase : uint8_t { UpdatePhase = 1, AnimatePhase = 2, LatePhase = 4, SolvePhase = 8 };

    // The phases of a frame, in order; override any of them, from any section. Running one of these
    // tells the frame loop that the component has nothing to do in that phase, and it is never
    // asked again. They are private so that an override cannot call them and drop out that way.
    virtual void Update() { _phases &= ~UpdatePhase; }
    /// Animation poses skeletons.
    virtual void Animate() { _phases &= ~AnimatePhase; }
    virtual void LateUpdate() { _phases &= ~LatePhase; }
    /// Solvers have the last word on a pose.
    virtual void Solve() { _phases &= ~SolvePhase; }

    void WakeIfDue();
    /// Enables or disables it to match its switch and its object.
    void SyncRunning();

    SceneObject* _object = nullptr;
    std::vector<std::function<void()>> _untilDisabled;
    uint64_t _serial = 0;
    int _order = 0;
    uint8_t _phases = UpdatePhase | AnimatePhase | LatePhase | SolvePhase;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _doomed = false;
};

}  // namespace Velmora
