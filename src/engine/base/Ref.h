#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Velmora {

/// Base of everything that a `Ref` can point at. A copy is a new thing: references stay with the
/// original.
class Tracked {
public:
    /// Expires when this is destroyed.
    std::weak_ptr<const void> Life() const;

protected:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() = default;

private:
    mutable std::shared_ptr<const void> _life;
};

[[noreturn]] void ThrowEmptyRef();

/// A weak reference that reads as null once its target is destroyed. Going through an empty one
/// throws rather than touching freed memory. Main thread only, as its target is: no other thread is
/// ever handed one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = target->Life();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (_life.expired()) ThrowEmptyRef();
        return *_target;
    }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace Velmora
