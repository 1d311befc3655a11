#pragma once

#include <array>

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
    /// The mesh as it is to be drawn now, in this object's space.
    virtual const Mesh* PosedMesh() const { return mesh.get(); }
};

/// What bends a mesh. Every list runs over the mesh's vertices unless it says otherwise.
struct MeshRig {
    struct Influence {
        std::array<uint8_t, 4> bones{};
        Vec4 weights{0};  ///< falling, and adding up to 1
    };
    struct BlendShape {
        std::string name;
        std::vector<std::pair<uint32_t, Vec3>> offsets;  ///< only the vertices that it moves
    };

    std::vector<Influence> influences;  ///< empty without bones
    std::vector<Mat4> bindPoses;        ///< mesh to bone, for each bone
    std::vector<BlendShape> blendShapes;
};

/// A mesh bent by bones and blend shapes.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    std::shared_ptr<const MeshRig> rig;
    std::vector<Ref<SceneObject>> bones;

    /// -1 when the mesh has none of that name.
    int BlendShapeIndex(std::string_view name) const;
    /// Weights run from 0 to 100.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    const Mesh* PosedMesh() const override;

private:
    std::vector<Mat4> BoneMatrices() const;

    std::vector<float> _weights;
    mutable Mesh _posed;
    // What `_posed` was made from.
    mutable uint64_t _posedRevision = 0;
    mutable std::vector<Mat4> _posedBones;
    mutable std::vector<float> _posedWeights;
};

}  // namespace Velmora
