#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Velmora {

/// A sequence that spans frames. Inside one, `co_await NextFrame()` waits a frame and
/// `co_await AnotherRoutine()` runs that to its end. Take parameters by value: a reference would
/// outlive its caller's frame.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine* inner = nullptr;  ///< the routine that this one is waiting for
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    /// Runs up to the next wait or the end, unless `stopped` is set first. True once it has ended.
    /// What the routine throws comes out here.
    bool Step(const bool& stopped);

    bool await_ready() const { return false; }
    void await_suspend(Handle outer) { outer.promise().inner = this; }
    void await_resume() const {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

inline std::suspend_always NextFrame() {
    return {};
}

/// Waits at least one frame, and until `seconds` of real time have passed.
Routine WaitSeconds(double seconds);

}  // namespace Velmora
