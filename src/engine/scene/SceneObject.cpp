/*
 * Keeps each object in two lists of its parent or scene: one gives the order of live siblings, the
 * other holds ownership until the world frees it. Changes of activity are gathered over the whole
 * subtree and handed to the world as one batch. Changes of pose only mark matrices stale, and
 * reading one rebuilds it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace Velmora {

SceneObject::SceneObject(std::string objectName, Scene& scene, SceneObject* parent)
    : name(std::move(objectName)), _scene(&scene), _parent(parent) {
    if (!parent) return;
    layer = parent->layer;
    _active = parent->_active;
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

SceneObject& SceneObject::AddChild(std::string childName) {
    _owned.emplace_back(new SceneObject(std::move(childName), *_scene, this));
    return *_children.emplace_back(_owned.back().get());
}

void SceneObject::MoveToLast() {
    // A destroyed object has already left the list, and the push below would bring it back.
    if (_doomed) return;
    LeaveSiblings();
    (_parent ? _parent->_children : _scene->_roots).push_back(this);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    const auto found = std::ranges::find(_children, childName, &SceneObject::name);
    return found == _children.end() ? nullptr : *found;
}

SceneObject* SceneObject::Find(std::string_view objectName) {
    if (name == objectName) return this;
    for (SceneObject* child : _children) {
        if (SceneObject* found = child->Find(objectName)) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::Hierarchy(Inactive inactive) {
    std::vector<SceneObject*> all, waiting{this};
    while (!waiting.empty()) {
        SceneObject* object = waiting.back();
        waiting.pop_back();
        if (!object->_active && inactive == Inactive::Skip) continue;
        all.push_back(object);
        // Pushed in reverse because the last one in comes out first: with children A and B, A and
        // everything below it are listed before B.
        waiting.insert(waiting.end(), object->_children.rbegin(), object->_children.rend());
    }
    return all;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

void SceneObject::Destroy() {
    if (std::exchange(_doomed, true)) return;
    // `_parent`, `_scene` and the owner's `_owned` stay as they are, since the world needs them
    // later to release the object.
    World::Current()._doomedObjects.push_back(this);
    LeaveSiblings();
    for (SceneObject* object : Hierarchy(Inactive::Include)) {
        for (const auto& component : object->_components) component->_doomed = true;
    }
    // With `_doomed` set this turns the subtree inactive, so its components are settled now,
    // though they are freed later.
    RefreshActive();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    // The component has no serial until `Admit`, so a change of activity during its set-up passes
    // it by.
    attached._object = this;
    attached.OnAttached();
    return attached;
}

void SceneObject::Admit(Component& component) {
    World::Current().Admit(component);
}

void SceneObject::LeaveSiblings() {
    std::erase(_parent ? _parent->_children : _scene->_roots, this);
}

std::unique_ptr<SceneObject> SceneObject::Release() {
    LeaveSiblings();
    auto& owners = _parent ? _parent->_owned : _scene->_owned;
    // The owner must still hold this object, as the result is used without a check.
    const auto place = std::ranges::find(owners, this, &std::unique_ptr<SceneObject>::get);
    auto self = std::move(*place);
    owners.erase(place);
    return self;
}

void SceneObject::RefreshActive() {
    std::vector<Component*> changed;
    CollectActiveChanges(changed);
    // Flags across the subtree are final before any component reacts, so callbacks do not see a
    // half-changed tree.
    World::Current().Settle(std::move(changed));
}

void SceneObject::CollectActiveChanges(std::vector<Component*>& changed) {
    const bool active = _activeSelf && !_doomed && (!_parent || _parent->_active);
    // Children depend on this flag and their own, so if it has not changed nothing below can have.
    // An object switched off itself stays inactive when its parent comes back, and the walk ends
    // there.
    if (std::exchange(_active, active) == active) return;
    for (const auto& component : _components) changed.push_back(component.get());
    for (SceneObject* child : _children) child->CollectActiveChanges(changed);
}

void SceneObject::PoseChanged() {
    // A stale object has only stale objects below it.
    if (std::exchange(_toWorldStale, true)) return;
    for (SceneObject* child : _children) child->PoseChanged();
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(_position, position) != position) PoseChanged();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(_rotation, rotation) != rotation) PoseChanged();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale) PoseChanged();
}

const Mat4& SceneObject::LocalToWorld() const {
    // Building the matrix also refreshes every ancestor. That keeps the rule `PoseChanged` relies
    // on: a fresh object never has a stale one above it.
    if (std::exchange(_toWorldStale, false)) {
        _toWorld = Compose(_position, _rotation, _scale);
        if (_parent) _toWorld = _parent->LocalToWorld() * _toWorld;
    }
    return _toWorld;
}

Quat SceneObject::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Normalized so that rounding in the product does not build up over repeated calls.
    SetLocalRotation(_parent ? glm::normalize(Inverse(_parent->Rotation()) * rotation) : rotation);
}

void SceneObject::SetWorldPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

}  // namespace Velmora
