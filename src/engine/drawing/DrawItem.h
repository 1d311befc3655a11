#pragma once

#include "engine/drawing/MaterialRecord.h"
#include "engine/drawing/MeshOnGpu.h"

namespace Velmora {

/// One submesh with one material, as the renderer is handed it: everything it needs, and nothing
/// of the scene.
struct DrawItem {
    std::shared_ptr<MeshOnGpu> mesh;
    uint64_t revision = 0;  ///< of the mesh's shape
    MeshData::Submesh range;
    std::shared_ptr<const MaterialRecord> material;
    std::shared_ptr<const FrozenProperties> properties;  ///< over the material's; may be empty
    std::vector<Mat4> instances;                         ///< object to world, one for each copy
    /// In place of `instances`: a `DrawArguments` record. The shader places the copies itself.
    std::shared_ptr<BufferOnGpu> arguments;
    std::shared_ptr<BufferOnGpu> records;  ///< with `arguments`: five four-vectors for each copy
    Bounds bounds;
    int layer = 0;
    int sortingOrder = 0;  ///< among blended items of one queue, higher draws later
    bool castShadows = false;
    bool receiveShadows = false;

    bool IsBlended() const { return material->IsBlended(); }
    /// Whether it can look the same from picture to picture while its record stays the same: its
    /// shader neither places its copies nor moves its vertices by itself, and it reads no buffer,
    /// whose contents may change while the buffer stays the same.
    bool MayStandStill() const;
    /// Whether the two are drawn alike: the same triangles, places, material and properties.
    bool LooksAs(const DrawItem& other) const;
};

/// By queue; then opaque things near to far, so that few pixels are shaded twice, and blended ones
/// by sorting order and far to near.
void SortForDrawing(std::vector<DrawItem>& items, Vec3 eye);

}  // namespace Velmora
