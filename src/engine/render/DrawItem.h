#pragma once

#include "engine/render/Graphics.h"

namespace Velmora {

/// One submesh with one material, as the passes see it. Good only while a camera is being drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const PropertyBlock* properties = nullptr;
    std::span<const Mat4> instances;
    GpuBuffer* arguments = nullptr;
    Bounds bounds;
    int layer = 0;
    int sortingOrder = 0;
    bool castShadows = false;
    bool receiveShadows = false;

    bool IsBlended() const { return material->renderQueue >= Material::BlendedQueue; }
};

/// Every enabled renderer and every draw on those layers.
std::vector<DrawItem> CollectItems(uint32_t layerMask, std::span<const MeshDraw> draws);

/// By queue; then opaque things near to far, so that few pixels are shaded twice, and blended ones
/// by sorting order and far to near.
void SortForDrawing(std::vector<DrawItem>& items, Vec3 eye);

}  // namespace Velmora
