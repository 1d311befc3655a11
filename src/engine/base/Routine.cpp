/*
 * Drives nested coroutines from the outside: each step runs the innermost routine first, and its
 * outer one goes on in the same step once that ends.
 */
#include "engine/base/Routine.h"

#include "engine/base/Time.h"

namespace Velmora {

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::Step(const bool& stopped) {
    promise_type& promise = _handle.promise();
    do {
        if (promise.inner && !promise.inner->Step(stopped)) return false;
        // Checked again here because the inner routine may have caused the stop.
        if (stopped) return false;
        // Cleared before resuming, which may destroy the awaited routine or set a new one.
        promise.inner = nullptr;
        _handle.resume();
        if (promise.failure) std::rethrow_exception(promise.failure);
    } while (promise.inner);
    return _handle.done();
}

Routine WaitSeconds(double seconds) {
    const double end = Time::Now() + seconds;
    do {
        co_await NextFrame();
    } while (Time::Now() < end);
}

}  // namespace Velmora
