/*
 * Steps routines in place and only marks them as stopped, so a routine can start or stop others,
 * or itself, while its own code is running. `Sweep` does the erasing and must wait until no
 * routine is on the stack.
 */
#include "engine/scene/RoutineRunner.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Velmora {

RoutineHandle RoutineRunner::Start(const Component& owner, Routine routine) {
    _entries.push_back({RoutineHandle(++_lastHandle), &owner, std::move(routine)});
    Entry& entry = _entries.back();
    // A list keeps `entry` valid even if this first step starts more routines.
    Step(entry);
    return entry.stopped ? RoutineHandle::None : entry.handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (Entry& entry : _entries) entry.stopped |= entry.handle == handle;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& entry : _entries) entry.stopped |= entry.owner == &owner;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::ranges::any_of(
        _entries, [&](const Entry& entry) { return entry.handle == handle && !entry.stopped; });
}

void RoutineRunner::Resume() {
    for (Entry& entry : _entries) {
        if (!entry.stopped && entry.lastFrame != Time::Frame()) Step(entry);
    }
}

void RoutineRunner::Sweep() {
    _entries.remove_if([](const Entry& entry) { return entry.stopped; });
}

void RoutineRunner::Step(Entry& entry) {
    // Recorded before the step, so `Resume`, which also reaches entries added during its loop,
    // does not step a new one twice in a frame.
    entry.lastFrame = Time::Frame();
    bool ended = true;
    Log::Guarded([&] { ended = entry.routine.Step(entry.stopped); });
    entry.stopped |= ended;
}

}  // namespace Velmora
