#pragma once

#include <functional>
#include <memory>

namespace Velmora {

/// Destroys every `PerRun` value, newest first. A world does this as it begins and as it ends.
void ResetPerRunState();
void AtEndOfRun(std::function<void()> action);

/// Static state that lasts for one run of the game: made on first use, gone when the run ends.
/// Declare it at namespace scope. Main thread only.
template <class T>
class PerRun {
public:
    T& operator*() {
        if (!_value) {
            _value = std::make_unique<T>();
            AtEndOfRun([this] { _value.reset(); });
        }
        return *_value;
    }
    T* operator->() { return &**this; }

private:
    std::unique_ptr<T> _value;
};

}  // namespace Velmora
