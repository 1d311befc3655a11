/*
 * Lists the new root twice: `_owned` frees it, `_roots` orders it.
 */
#include "engine/scene/Scene.h"

namespace Velmora {

SceneObject& Scene::AddRoot(std::string name) {
    _owned.emplace_back(new SceneObject(std::move(name), *this, nullptr));
    return *_roots.emplace_back(_owned.back().get());
}

}  // namespace Velmora
