#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Velmora {

/// Runs `work` on a thread of its own. The end of the run waits for it.
void RunInBackground(std::function<void()> work);

/// The result of background work, polled from the main thread. Dropping a task neither waits for
/// the work nor stops it, so the work must own everything that it touches.
template <class T>
class Task {
public:
    Task() = default;
    explicit Task(std::function<T()> work) : _state(std::make_shared<State>()) {
        RunInBackground([state = _state, work = std::move(work)] {
            try {
                state->result.emplace(work());
            } catch (...) {
                state->failure = std::current_exception();
            }
            state->done = true;
            state->done.notify_all();
        });
    }

    /// There is work whose result has not been taken.
    explicit operator bool() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->done; }

    /// Waits if need be, empties the task, and returns the result or throws what the work threw.
    T Take() {
        const auto state = std::move(_state);
        state->done.wait(false);
        if (state->failure) std::rethrow_exception(state->failure);
        return std::move(*state->result);
    }

private:
    struct State {
        std::optional<T> result;
        std::exception_ptr failure;
        std::atomic<bool> done = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Velmora
