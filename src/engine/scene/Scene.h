#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora {

/// A named set of root objects, loaded and unloaded as one.
class Scene final : public Tracked {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// False from the moment it is told to unload.
    bool IsLoaded() const { return _loaded; }

    SceneObject& AddRoot(std::string name);
    const std::vector<SceneObject*>& Roots() const { return _roots; }

    /// In root order, then parents first.
    template <class T>
    std::vector<T*> GetAll(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        for (SceneObject* root : _roots) {
            for (T* found : root->GetAllInChildren<T>(inactive)) all.push_back(found);
        }
        return all;
    }

private:
    friend class SceneObject;
    friend class World;

    std::string _name;
    std::vector<SceneObject*> _roots;
    std::vector<std::unique_ptr<SceneObject>> _owned;  ///< the roots, destroyed ones too
    bool _loaded = true;
};

}  // namespace Velmora
