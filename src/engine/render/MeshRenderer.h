#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace Velmora {

/// Draws a mesh at its object, while enabled.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  ///< one for each submesh
    PropertyBlock properties;
    int sortingOrder = 0;  ///< among blended things, higher draws later
    bool castShadows = true;
    bool receiveShadows = true;

    Bounds WorldBounds() const;
};

/// A mesh bent by bones and blend shapes.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    /// -1 when the mesh has none of that name.
    int BlendShapeIndex(std::string_view name) const;
    /// Weights run from 0 to 100.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
};

}  // namespace Velmora
