#pragma once

#include <list>

#include "engine/scene/Component.h"

namespace Velmora {

/// The routines of a world, resumed once a frame in the order they were started.
class RoutineRunner {
public:
    RoutineHandle Start(const Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Resume();
    /// Frees what has stopped. Never from inside a routine.
    void Sweep();

private:
    struct Entry {
        RoutineHandle handle;
        const Component* owner;
        Routine routine;
        uint64_t lastFrame = 0;
        bool stopped = false;
    };
    static void Step(Entry& entry);

    std::list<Entry> _entries;
    uint64_t _lastHandle = 0;
};

}  // namespace Velmora
