/*
 * Poses skinned meshes on the CPU and finds where a renderer's mesh lies in the world. `PosedMesh`
 * adds the blend shapes, bends the result by the bones and keeps it until the mesh, bone matrices
 * or weights change. `WorldBounds` goes through it too, so whichever is asked first does the work.
 */
#include "engine/render/MeshRenderer.h"

namespace Velmora {
namespace {

// Works in place. A rig without influences leaves everything as it is, so blend shapes work
// without bones.
void Skin(const MeshRig& rig, std::span<const Mat4> bones, std::span<Vec3> positions,
          std::span<Vec3> normals) {
    for (size_t v = 0; v < rig.influences.size(); ++v) {
        const auto& [indices, weights] = rig.influences[v];
        Mat4 blend = bones[indices[0]] * weights[0];
        // Weights fall, so the first zero ends the sum: 0.7, 0.3, 0, 0 blends two matrices.
        for (int i = 1; i < 4 && weights[i] > 0; ++i) blend += bones[indices[i]] * weights[i];
        positions[v] = blend * Vec4(positions[v], 1);
        if (v < normals.size()) normals[v] = blend * Vec4(normals[v], 0);
    }
}

}  // namespace

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* posed = PosedMesh();
    return (posed ? posed->GetBounds() : Bounds{}).Transformed(Object().LocalToWorld());
}

int SkinnedMeshRenderer::BlendShapeIndex(std::string_view name) const {
    if (!rig) return -1;
    const auto found = std::ranges::find(rig->blendShapes, name, &MeshRig::BlendShape::name);
    return found == rig->blendShapes.end() ? -1 : int(found - rig->blendShapes.begin());
}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
    return size_t(index) < _weights.size() ? _weights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Fits the list to the rig, with new weights at 0. Without a rig it is emptied and the weight
    // is dropped.
    _weights.resize(rig ? rig->blendShapes.size() : 0);
    if (size_t(index) < _weights.size()) _weights[index] = weight;
}

// Needs a rig. Each matrix goes from the mesh to the bone's space, to the world, and back into
// this object's space, since the object's own transform is applied afterwards. A missing bone
// keeps the identity.
std::vector<Mat4> SkinnedMeshRenderer::BoneMatrices() const {
    const Mat4 toLocal = Inverse(Object().LocalToWorld());
    std::vector<Mat4> matrices(rig->bindPoses.size(), Mat4(1));
    for (size_t i = 0; i < matrices.size() && i < bones.size(); ++i) {
        if (bones[i]) matrices[i] = toLocal * bones[i]->LocalToWorld() * rig->bindPoses[i];
    }
    return matrices;
}

// Bent here and not in a vertex shader: it is then done once for the shadow and the picture, the
// bounds are exact, and any material will do.
const Mesh* SkinnedMeshRenderer::PosedMesh() const {
    if (!mesh || !rig) return mesh.get();
    std::vector<Mat4> matrices = BoneMatrices();
    if (_posedRevision != mesh->Revision()) {
        // A new shape brings its indices, texture coordinates and colours along; otherwise only
        // positions and normals are replaced.
        _posed.SetData(mesh->Data());
    } else if (matrices == _posedBones && _weights == _posedWeights) {
        return &_posed;
    }

    // Starts from the unbent mesh each time, or the offsets would pile up from pose to pose.
    std::vector<Vec3> positions = mesh->Data().positions;
    std::vector<Vec3> normals = mesh->Data().normals;
    for (size_t shape = 0; shape < std::min(_weights.size(), rig->blendShapes.size()); ++shape) {
        // A weight of 25 moves a vertex by a quarter of its offset.
        const float share = _weights[shape] / 100;
        if (share == 0) continue;
        for (const auto& [vertex, offset] : rig->blendShapes[shape].offsets) {
            positions[vertex] += offset * share;
        }
    }
    Skin(*rig, matrices, positions, normals);
    _posed.SetPositions(positions, normals);

    _posedRevision = mesh->Revision();
    _posedBones = std::move(matrices);
    _posedWeights = _weights;
    return &_posed;
}

}  // namespace Velmora
