#pragma once

#include <map>
#include <typeindex>

#include "engine/base/Time.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace Velmora {

/// Everything that exists in one run of the game. There is one at a time, and all `PerRun` state
/// begins and ends with it.
class World {
public:
    World();
    World(const World&) = delete;
    ~World();
    static World& Current();

    /// False stands for an editor's preview; the game itself always plays.
    bool isPlaying = true;

    // Scenes

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool CanLoadScene(std::string_view name) const;
    /// Builds a registered scene beside those already loaded, then wakes it.
    Scene& LoadScene(std::string_view name);
    /// Destroys its objects; the scene itself goes at the end of the frame.
    void UnloadScene(Scene& scene);
    /// The loaded scene of that name, if any.
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;
    Signal<Scene&> sceneLoaded;

    /// The scene whose light counts and which takes new root objects: the one last set, else the
    /// first loaded, else the world's own.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { _activeScene = scene; }
    /// Moves a root object into the world's own scene, which is never unloaded.
    void KeepAcrossScenes(SceneObject& root);

    // Searching

    /// Oldest first. Disabled components on active objects count. `T` may be a base or interface.
    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        const auto isKind = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
        std::vector<T*> all;
        for (Component* found : Search(isKind, inactive)) all.push_back(dynamic_cast<T*>(found));
        return all;
    }

    // A frame, after `Time::Advance`

    /// Starts new components, updates, resumes routines, animates, updates late and solves.
    void Update();
    /// Frees what was destroyed.
    void EndFrame();
    /// A whole frame, for a world without a host.
    void Step(double seconds);

    void SetApplicationPaused(bool paused);

private:
    friend class Component;
    friend class SceneObject;
    friend class WakeLater;

    std::vector<Component*> Search(bool (*isKind)(Component*), Inactive inactive) const;
    void Admit(Component& component);
    /// Wakes, enables or disables components whose circumstances have changed.
    void Settle(Component& component);
    void Settle(std::vector<Component*> components);
    void StartNewComponents();
    void RunPhase(Component::Phase phase, void (Component::*callback)());
    void FreeDoomed();

    std::map<std::string, SceneBuilder, std::less<>> _builders;
    Scene _ownScene{"Persistent"};
    std::vector<std::unique_ptr<Scene>> _scenes;
    Ref<Scene> _activeScene;

    std::map<std::type_index, std::vector<Component*>> _byType;
    std::vector<Component*> _unstarted;
    std::vector<Component*> _scheduled;  ///< started, with a phase to run in; in execution order
    std::vector<Component*> _asleep;     ///< held back by a `WakeLater`
    std::vector<SceneObject*> _doomedObjects;
    std::vector<Component*> _doomedComponents;
    RoutineRunner _routines;
    uint64_t _lastSerial = 0;
    int _wakeHolds = 0;
};

/// While one is in scope nothing wakes or is enabled, so that components can be added and wired
/// to each other in any order. When the last one ends they all wake, and then all are enabled.
/// Scene builders run inside one.
class WakeLater {
public:
    WakeLater();
    WakeLater(const WakeLater&) = delete;
    ~WakeLater() noexcept(false);

private:
    int _exceptions;
};

/// A new root object in the active scene.
inline SceneObject& NewObject(std::string name) {
    return World::Current().ActiveScene().AddRoot(std::move(name));
}

template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
    return World::Current().FindAll<T>(inactive);
}

template <class T>
T* FindFirst(Inactive inactive = Inactive::Skip) {
    const std::vector<T*> all = FindAll<T>(inactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Velmora
