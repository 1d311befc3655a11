/*
 * Takes components through their life: `Admit` numbers and files them, `Settle` wakes and enables
 * them, the phases of `Update` start and run them, and `EndFrame` frees what was destroyed. Order
 * comes from the pair of execution order and serial, so equal orders run oldest first. The lists
 * hold plain pointers, which stay valid during a frame because destruction only queues, so
 * `EndFrame` must not run inside a callback.
 */
#include "engine/scene/World.h"

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"

namespace Velmora {
namespace {
World* current = nullptr;
}

World::World() {
    if (current) throw std::logic_error("There is a world already.");
    ResetPerRunState();
    current = this;
}

World::~World() {
    // Going down may itself create objects.
    for (bool any = true; any;) {
        for (Scene* scene : LoadedScenes()) UnloadScene(*scene);
        // Loops over a copy, because `Destroy` takes each root out of the list.
        for (SceneObject* root : std::vector(_ownScene._roots)) root->Destroy();
        EndFrame();
        any = !_ownScene._roots.empty();
    }
    _builders.clear();
    ResetPerRunState();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("There is no world.");
    return *current;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool World::CanLoadScene(std::string_view name) const {
    return _builders.contains(name);
}

Scene& World::LoadScene(std::string_view name) {
    const auto builder = _builders.find(name);
    if (builder == _builders.end()) throw FatalError(fmt::format("There is no scene {}.", name));
    Scene& scene = *_scenes.emplace_back(std::make_unique<Scene>(builder->first));
    {
        // Ends before `sceneLoaded` is raised, so unless an outer `WakeLater` is still open,
        // listeners meet a scene that is already awake.
        const WakeLater wakeLater;
        builder->second(scene);
    }
    sceneLoaded.Raise(scene);
    return scene;
}

void World::UnloadScene(Scene& scene) {
    // Cleared first, so that objects created by callbacks during the unloading do not land in this
    // scene through `ActiveScene`.
    scene._loaded = false;
    while (!scene._roots.empty()) scene._roots.front()->Destroy();
}

Scene* World::FindScene(std::string_view name) const {
    for (Scene* scene : LoadedScenes()) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded()) loaded.push_back(scene.get());
    }
    return loaded;
}

Scene& World::ActiveScene() {
    if (_activeScene && _activeScene->IsLoaded()) return *_activeScene;
    const std::vector<Scene*> loaded = LoadedScenes();
    return loaded.empty() ? _ownScene : *loaded.front();
}

void World::KeepAcrossScenes(SceneObject& root) {
    if (root._parent || root._doomed) return;
    // Released before `_scene` changes, since `Release` finds the owner through it.
    _ownScene._owned.push_back(root.Release());
    _ownScene._roots.push_back(&root);
    for (SceneObject* object : root.Hierarchy(Inactive::Include)) object->_scene = &_ownScene;
}

std::vector<Component*> World::Search(bool (*isKind)(Component*), Inactive inactive) const {
    std::vector<Component*> found;
    for (const auto& [type, components] : _byType) {
        // Each list holds one exact type, so its first component answers for the rest.
        if (components.empty() || !isKind(components.front())) continue;
        for (Component* component : components) {
            const bool shown = inactive == Inactive::Include || component->_object->_active;
            if (shown && !component->_doomed) found.push_back(component);
        }
    }
    // The map is ordered by type, so age has to be restored by serial.
    std::ranges::sort(found, {}, &Component::_serial);
    return found;
}

void World::Admit(Component& component) {
    // A serial other than 0 is what marks a component as admitted.
    component._serial = ++_lastSerial;
    component._order = component.ExecutionOrder();
    _byType[typeid(component)].push_back(&component);
    _unstarted.push_back(&component);
    Settle(component);
}

void World::Settle(Component& component) {
    // One that is still being set up has no serial yet, and is settled when it is admitted.
    if (component._serial == 0) return;
    // A running component gets past the hold, so it can still be disabled while a `WakeLater` is
    // open.
    if (_wakeHolds > 0 && !component._running) return _asleep.push_back(&component);
    component.WakeIfDue();
    component.SyncRunning();
}

void World::Settle(std::vector<Component*> components) {
    std::erase_if(components, [](const Component* c) { return c->_serial == 0; });
    std::ranges::sort(components, {},
                      [](Component* c) { return std::pair(c->_order, c->_serial); });
    // Waking the whole batch before the loop below enables any of it lets a component rely on the
    // others being awake. Under a hold, that loop puts those not running to sleep instead.
    if (_wakeHolds == 0) {
        for (Component* component : components) component->WakeIfDue();
    }
    for (Component* component : components) Settle(*component);
}

void World::StartNewComponents() {
    const auto rank = [](Component* c) { return std::pair(c->_order, c->_serial); };
    // A `Start` may add or enable further components, so this repeats until none is due.
    for (;;) {
        std::vector<Component*> due;
        std::ranges::copy_if(_unstarted, std::back_inserter(due), &Component::_running);
        if (due.empty()) return;
        std::ranges::sort(due, {}, rank);
        for (Component* component : due) {
            // An earlier `Start` in this batch may have disabled it. It then stays unstarted until
            // it runs again.
            if (!component->_running) continue;
            // Set before the call, so a `Start` that throws is not tried again.
            component->_started = true;
            // Keeps the list sorted: order 0 with serial 5 goes after (0, 3) and before (10, 1).
            _scheduled.insert(std::ranges::upper_bound(_scheduled, rank(component), {}, rank),
                              component);
            Log::Guarded([&] { component->Start(); });
        }
        std::erase_if(_unstarted, [](Component* c) { return c->_started; });
    }
}

void World::RunPhase(Component::Phase phase, void (Component::*callback)()) {
    // The list grows only here, so callbacks cannot disturb the loop below. A component added
    // during `Update` starts before the next phase and misses only the phases already begun.
    StartNewComponents();
    for (Component* component : _scheduled) {
        if (component->_running && (component->_phases & phase)) {
            Log::Guarded([&] { (component->*callback)(); });
        }
    }
}

void World::Update() {
    RunPhase(Component::UpdatePhase, &Component::Update);
    _routines.Resume();
    RunPhase(Component::AnimatePhase, &Component::Animate);
    RunPhase(Component::LatePhase, &Component::LateUpdate);
    RunPhase(Component::SolvePhase, &Component::Solve);
    std::erase_if(_scheduled, [](Component* c) { return c->_phases == 0; });
}

void World::EndFrame() {
    _routines.Sweep();
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) FreeDoomed();
    // An unloaded scene must outlive its roots, which reach their owner through it.
    std::erase_if(_scenes,
                  [](const auto& scene) { return !scene->_loaded && scene->_owned.empty(); });
}

void World::FreeDoomed() {
    // `OnDestroy` may destroy more, so everything hears it before anything is freed.
    std::unordered_set<Component*> doomed;
    const auto notify = [&](Component& component) {
        // A component may be queued itself and also sit on a destroyed object, but is told once.
        if (!doomed.insert(&component).second) return;
        component._doomed = true;
        _routines.StopAll(component);
        if (component._awake) Log::Guarded([&] { component.OnDestroy(); });
    };
    // Indices, not iterators, because `OnDestroy` may append to either queue while it is walked.
    for (size_t c = 0, o = 0; c < _doomedComponents.size() || o < _doomedObjects.size();) {
        if (c < _doomedComponents.size()) {
            notify(*_doomedComponents[c++]);
            continue;
        }
        for (SceneObject* object : _doomedObjects[o++]->Hierarchy(Inactive::Include)) {
            for (size_t i = 0; i < object->_components.size(); ++i) notify(*object->_components[i]);
        }
    }
    // Frees stopped routines while the components and objects they may refer to still exist.
    _routines.Sweep();

    const auto isDoomed = [&](Component* component) { return doomed.contains(component); };
    std::unordered_set<std::type_index> types;
    // Reads the dynamic type, so it has to come before anything is freed.
    for (Component* component : doomed) types.insert(typeid(*component));
    for (const std::type_index& type : types) std::erase_if(_byType[type], isDoomed);
    for (auto* list : {&_unstarted, &_scheduled, &_asleep}) std::erase_if(*list, isDoomed);

    for (Component* component : std::exchange(_doomedComponents, {})) {
        std::erase_if(component->_object->_components,
                      [&](const auto& owned) { return owned.get() == component; });
    }
    // Holds all objects until the last is released. If a parent were freed at once, a child
    // destroyed separately would go with it, and its own `Release` would touch freed memory.
    std::vector<std::unique_ptr<SceneObject>> released;
    for (SceneObject* object : std::exchange(_doomedObjects, {})) {
        released.push_back(object->Release());
    }
}

void World::Step(double seconds) {
    Time::Advance(seconds);
    Update();
    EndFrame();
}

void World::SetApplicationPaused(bool paused) {
    for (Component* component : FindAll<Component>()) {
        // Checked again for each, as an earlier callback may have disabled it.
        if (component->_running) Log::Guarded([&] { component->OnApplicationPause(paused); });
    }
}

WakeLater::WakeLater() : _exceptions(std::uncaught_exceptions()) {
    ++World::Current()._wakeHolds;
}

WakeLater::~WakeLater() noexcept(false) {
    World& world = World::Current();
    // Only the outermost one wakes anything: with two nested, the inner takes the count from 2 to
    // 1 and returns.
    if (--world._wakeHolds > 0) return;
    auto asleep = std::exchange(world._asleep, {});
    // What a failed builder left half made never wakes.
    if (std::uncaught_exceptions() == _exceptions) world.Settle(std::move(asleep));
}

}  // namespace Velmora
