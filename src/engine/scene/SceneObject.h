#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace Velmora {

class Scene;

/// Whether a search also looks at objects that are inactive in the hierarchy.
enum class Inactive { Skip, Include };

/// A named place in a scene's tree, with a pose. It owns its children and its components.
class SceneObject final : public Tracked {
public:
    SceneObject(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    int layer = 0;  ///< 0..31, see `Layers`; a new child takes its parent's

    // The tree

    Scene& GetScene() const { return *_scene; }
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// Changes under a loop that adds, reorders or destroys children: copy it first for that.
    const std::vector<SceneObject*>& Children() const { return _children; }

    SceneObject& AddChild(std::string childName);
    /// Draws over its siblings.
    void MoveToLast();

    SceneObject* FindChild(std::string_view childName) const;
    /// This or the first of that name below it, active or not.
    SceneObject* Find(std::string_view objectName);
    /// This and everything below it, parents first.
    std::vector<SceneObject*> Hierarchy(Inactive inactive = Inactive::Skip);
    /// Is `ancestor`, or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _active; }
    void SetActive(bool active);

    /// Deactivates it and takes it out of its parent's children now; it is freed, with everything
    /// below it, at the end of the frame.
    void Destroy();

    // Components

    /// The component wakes at once if this is active, unless a `WakeLater` is in scope.
    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }
    /// `setUp` sets its fields before it wakes.
    template <class T, class SetUp>
    T& Add(SetUp&& setUp) {
        auto& component = static_cast<T&>(Attach(std::make_unique<T>()));
        setUp(component);
        Admit(component);
        return component;
    }

    /// `T` may be a base class or an interface.
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (T* found = As<T>(*component)) return found;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> all;
        AppendAll(all);
        return all;
    }
    /// On this or the nearest ancestor that has one.
    template <class T>
    T* GetInParent() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParent<T>();
    }
    /// On this and below it, parents first.
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        for (SceneObject* object : Hierarchy(inactive)) object->AppendAll(all);
        return all;
    }
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) {
        for (SceneObject* object : Hierarchy(inactive)) {
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }

    // Pose relative to the parent

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    // Pose in the world

    const Mat4& LocalToWorld() const;
    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Pose WorldPose() const { return {Position(), Rotation()}; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetWorldPose(const Pose& pose);

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 PointToWorld(Vec3 point) const { return TransformPoint(LocalToWorld(), point); }
    Vec3 PointToLocal(Vec3 point) const { return TransformPoint(Inverse(LocalToWorld()), point); }
    /// Turned and scaled, but not moved.
    Vec3 VectorToWorld(Vec3 vector) const { return TransformVector(LocalToWorld(), vector); }

private:
    friend class Scene;
    friend class World;
    SceneObject(std::string objectName, Scene& scene, SceneObject* parent);

    template <class T>
    static T* As(Component& component) {
        return component._doomed ? nullptr : dynamic_cast<T*>(&component);
    }
    template <class T>
    void AppendAll(std::vector<T*>& all) const {
        for (const auto& component : _components) {
            if (T* found = As<T>(*component)) all.push_back(found);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    void Admit(Component& component);
    void LeaveSiblings();
    /// Takes it from whoever owns it.
    std::unique_ptr<SceneObject> Release();
    void RefreshActive();
    void CollectActiveChanges(std::vector<Component*>& changed);
    void PoseChanged();

    Scene* _scene;
    SceneObject* _parent;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<SceneObject>> _owned;  ///< the children, destroyed ones too
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _position{0};
    Quat _rotation = NoRotation;
    Vec3 _scale{1};
    mutable Mat4 _toWorld{1};
    mutable bool _toWorldStale = true;

    bool _activeSelf = true;
    bool _active = true;
    bool _doomed = false;
};

}  // namespace Velmora
