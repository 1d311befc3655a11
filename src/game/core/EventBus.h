#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <typeindex>

#include "engine/scene/Component.h"

namespace Velmora::Core {

/// Marks an event record. A record stays an aggregate by naming the marker instead of deriving
/// from it: `struct Rang { using Is = IEvent; int Times; };`.
struct IEvent {};

template <class T>
concept Event = std::same_as<typename T::Is, IEvent>;

template <Event T>
class IEventReceiver {
public:
    virtual void OnEvent(const T& e) = 0;

protected:
    ~IEventReceiver() = default;
};

/// How components announce things without knowing each other. Handlers run inside `Publish`, in
/// the order they subscribed. Two handlers are the same when receiver and method are.
class EventBus {
public:
    /// Subscribes until the component is next disabled: the one line that `OnEnable` needs.
    template <std::derived_from<Component> R, class Owner, Event T>
    static void Listen(R* receiver, void (Owner::*method)(const T&)) {
        Subscribe(receiver, method);
        receiver->UntilDisabled([=] { Unsubscribe(receiver, method); });
    }

    /// A `Tracked` receiver that is freed without unsubscribing is simply never called again.
    template <class R, class Owner, Event T>
    static void Subscribe(R* receiver, void (Owner::*method)(const T&)) {
        if (!receiver || !method) return;
        Add(typeid(T), {std::pair<Owner*, decltype(method)>(receiver, method),
                        [target = Hold(receiver), method](const void* e) {
                            if (R* alive = target) (alive->*method)(*static_cast<const T*>(e));
                        }});
    }
    template <class R, class Owner, Event T>
    static void Unsubscribe(R* receiver, void (Owner::*method)(const T&)) {
        Remove(typeid(T), Is(std::pair<Owner*, decltype(method)>(receiver, method)));
    }

    template <Event T>
    static void Subscribe(void (*function)(const T&)) {
        if (!function) return;
        Add(typeid(T), {function, [=](const void* e) { function(*static_cast<const T*>(e)); }});
    }
    template <Event T>
    static void Unsubscribe(void (*function)(const T&)) {
        Remove(typeid(T), Is(function));
    }

    template <Event T>
    static void Subscribe(IEventReceiver<T>* receiver) {
        Subscribe(receiver, &IEventReceiver<T>::OnEvent);
    }
    template <Event T>
    static void Unsubscribe(IEventReceiver<T>* receiver) {
        Unsubscribe(receiver, &IEventReceiver<T>::OnEvent);
    }

    /// Calls the handlers that were subscribed when it began. What one throws is logged, and the
    /// rest still run.
    template <Event T>
    static void Publish(T e) {
        Deliver(typeid(T), &e);
    }

    static void Clear();
    static void ResetStatics() { Clear(); }

    struct Handler {
        std::any identity;
        std::function<void(const void*)> call;
    };

private:
    using Match = std::function<bool(const std::any&)>;

    template <class R>
    static auto Hold(R* receiver) {
        if constexpr (std::derived_from<R, Tracked>) {
            return Ref<R>(receiver);
        } else {
            return receiver;
        }
    }
    template <class Identity>
    static Match Is(Identity identity) {
        return [=](const std::any& other) {
            const auto* same = std::any_cast<Identity>(&other);
            return same && *same == identity;
        };
    }

    static void Add(std::type_index type, Handler handler);
    static void Remove(std::type_index type, const Match& match);
    static void Deliver(std::type_index type, const void* e);
};

}  // namespace Velmora::Core
