#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace Velmora {

/// Carries values from one thread to one other, without locking or allocating.
template <class T, size_t Capacity>
class RingQueue {
public:
    /// False when it is full.
    bool Push(const T& value) {
        const size_t pushed = _pushed.load(std::memory_order_relaxed);
        if (pushed - _popped.load(std::memory_order_acquire) == Capacity) return false;
        _slots[pushed % Capacity] = value;
        _pushed.store(pushed + 1, std::memory_order_release);
        return true;
    }

    std::optional<T> Pop() {
        const size_t popped = _popped.load(std::memory_order_relaxed);
        if (popped == _pushed.load(std::memory_order_acquire)) return std::nullopt;
        const T value = _slots[popped % Capacity];
        _popped.store(popped + 1, std::memory_order_release);
        return value;
    }

private:
    std::array<T, Capacity> _slots{};
    std::atomic<size_t> _pushed = 0;
    std::atomic<size_t> _popped = 0;
};

}  // namespace Velmora
