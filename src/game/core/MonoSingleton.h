#pragma once

#include <typeinfo>

#include "engine/scene/World.h"

namespace Velmora::Core {

void RemoveDuplicate(const std::type_info& type, SceneObject& duplicate);

/// Base of a component of which one is in use at a time: the first to wake. A later one is
/// destroyed with its object.
template <class T>
class MonoSingleton : public Component {
public:
    bool persistAcrossScenes = false;  ///< only a root object can

    static T* Instance() { return static_cast<T*>(_instance.Get()); }
    static bool HasInstance() { return Instance() != nullptr; }

protected:
    /// Runs for the instance that won, and never for a duplicate.
    virtual void OnSingletonAwake() {}

    void Awake() final {
        if (HasInstance() && _instance != this) return RemoveDuplicate(typeid(T), Object());
        _instance = this;
        if (persistAcrossScenes) World::Current().KeepAcrossScenes(Object());
        OnSingletonAwake();
    }

    /// An override must call this.
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline Ref<Component> _instance;
};

}  // namespace Velmora::Core
