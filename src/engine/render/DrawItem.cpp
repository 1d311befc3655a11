#include "engine/render/DrawItem.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

void AddRenderer(std::vector<DrawItem>& items, const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.PosedMesh();
    if (!mesh) return;
    const Mat4& toWorld = renderer.Object().LocalToWorld();
    for (int i = 0; i < std::min(mesh->SubmeshCount(), int(renderer.materials.size())); ++i) {
        items.push_back({.mesh = mesh,
                         .submesh = i,
                         .material = renderer.materials[i].get(),
                         .properties = &renderer.properties,
                         .instances = {&toWorld, 1},
                         .bounds = mesh->GetBounds().Transformed(toWorld),
                         .layer = renderer.Object().layer,
                         .sortingOrder = renderer.sortingOrder,
                         .castShadows = renderer.castShadows,
                         .receiveShadows = renderer.receiveShadows});
    }
}

Bounds BoundsOf(const MeshDraw& draw, std::span<const Mat4> instances) {
    if (draw.bounds) return *draw.bounds;
    Bounds bounds = draw.mesh->GetBounds().Transformed(instances.front());
    for (const Mat4& toWorld : instances)
        bounds.Include(draw.mesh->GetBounds().Transformed(toWorld));
    return bounds;
}

void AddDraw(std::vector<DrawItem>& items, const MeshDraw& draw) {
    static const Mat4 unmoved(1);
    const std::span<const Mat4> instances =
        draw.arguments ? std::span(&unmoved, 1) : draw.instances;
    if (!draw.mesh || instances.empty()) return;
    items.push_back({.mesh = draw.mesh.get(),
                     .submesh = draw.submesh,
                     .material = draw.material.get(),
                     .instances = instances,
                     .arguments = draw.arguments.get(),
                     .bounds = BoundsOf(draw, instances),
                     .layer = draw.layer,
                     .castShadows = draw.castShadows,
                     .receiveShadows = draw.receiveShadows});
}

}  // namespace

std::vector<DrawItem> CollectItems(uint32_t layerMask, std::span<const MeshDraw> draws) {
    std::vector<DrawItem> items;
    for (const MeshRenderer* renderer : FindAll<MeshRenderer>()) {
        if (renderer->Enabled() && (layerMask & Layers::Mask(renderer->Object().layer))) {
            AddRenderer(items, *renderer);
        }
    }
    for (const MeshDraw& draw : draws) {
        if (layerMask & Layers::Mask(draw.layer)) AddDraw(items, draw);
    }
    std::erase_if(items, [](const DrawItem& item) {
        return !item.material || item.mesh->GetSubmesh(item.submesh).indexCount == 0;
    });
    return items;
}

void SortForDrawing(std::vector<DrawItem>& items, Vec3 eye) {
    std::ranges::stable_sort(items, {}, [&](const DrawItem& item) {
        const Vec3 offset = item.bounds.Center() - eye;
        const int queue = item.material->renderQueue;
        if (item.IsBlended()) return std::tuple(queue, item.sortingOrder, -glm::length(offset));
        // By the farthest corner, so that a room or a sky comes after what it holds.
        return std::tuple(queue, 0, glm::length(glm::abs(offset) + item.bounds.Size() * 0.5f));
    });
}

}  // namespace Velmora
