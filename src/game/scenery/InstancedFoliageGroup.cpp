/*
 * Replaces many separate mesh renderers with instanced draws. Capture sorts the enabled renderers
 * below the object into groups, drops the small groups, and switches off the renderers that the
 * remaining groups cover. Update then submits those groups again each time, from matrices and
 * bounds stored at capture.
 */
#include "game/scenery/InstancedFoliageGroup.h"

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"

namespace Velmora::Game {
namespace {

using Group = InstancedFoliageGroup::Group;

// Submeshes and materials pair up by index, so the shorter list sets the limit. The mesh must not
// be null; Capture filters those out.
int DrawnSubmeshes(const MeshRenderer& renderer) {
    return std::min(renderer.mesh->SubmeshCount(), int(renderer.materials.size()));
}

// Compares mesh and material by pointer, so equal but separate materials form separate groups. The
// result points into the vector and is invalid once that grows.
Group* FindGroup(std::vector<Group>& groups, const MeshRenderer& renderer, int submesh) {
    const auto found = std::ranges::find_if(groups, [&](const Group& group) {
        return group.mesh == renderer.mesh && group.submesh == submesh &&
               group.material == renderer.materials[submesh];
    });
    return found != groups.end() ? &*found : nullptr;
}

void AddCopy(std::vector<Group>& groups, const MeshRenderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    for (int s = 0; s < DrawnSubmeshes(renderer); ++s) {
        if (!renderer.materials[s]) continue;
        Group* group = FindGroup(groups, renderer, s);
        if (!group)
            group =
                &groups.emplace_back(Group{renderer.mesh, s, renderer.materials[s], {}, bounds});
        group->matrices.push_back(renderer.Object().LocalToWorld());
        group->bounds.Include(bounds);
    }
}

// One uncovered submesh is enough to keep the renderer on, since nothing else would draw it.
// Submeshes without a material don't count against it, and a renderer with nothing to draw is not
// taken over.
bool IsTakenOver(std::vector<Group>& groups, const MeshRenderer& renderer) {
    for (int s = 0; s < DrawnSubmeshes(renderer); ++s) {
        if (renderer.materials[s] && !FindGroup(groups, renderer, s)) return false;
    }
    return DrawnSubmeshes(renderer) > 0;
}

}  // namespace

void InstancedFoliageGroup::Capture() {
    std::vector<MeshRenderer*> renderers = Object().GetAllInChildren<MeshRenderer>();
    std::erase_if(renderers, [](const MeshRenderer* r) { return !r->Enabled() || !r->mesh; });

    _groups.clear();
    for (const MeshRenderer* renderer : renderers) AddCopy(_groups, *renderer);
    // Must come before the IsTakenOver pass, or renderers would be switched off for groups that
    // are no longer drawn.
    std::erase_if(_groups, [&](const Group& group) {
        return int(group.matrices.size()) < minInstancesPerGroup;
    });

    size_t total = 0;
    for (Group& group : _groups) {
        group.bounds = group.bounds.Padded(boundsPadding);
        // Counts matrices, so a renderer with two grouped submeshes adds two.
        total += group.matrices.size();
    }
    for (MeshRenderer* renderer : renderers) {
        if (IsTakenOver(_groups, *renderer)) renderer->SetEnabled(false);
    }
    Log::Info("[InstancedFoliageGroup] {}: 接管 {} 个实例 → {} 组", Object().name, total,
              _groups.size());
}

void InstancedFoliageGroup::Update() {
    for (const Group& group : _groups) {
        // 2500 matrices go out as 1023, 1023 and 454, each draw with the bounds of the whole
        // group.
        for (size_t first = 0; first < group.matrices.size(); first += MostInstancesInADraw) {
            const size_t end = std::min(first + MostInstancesInADraw, group.matrices.size());
            Graphics::Draw(
                {.mesh = group.mesh,
                 .submesh = group.submesh,
                 .material = group.material,
                 .instances = {group.matrices.begin() + first, group.matrices.begin() + end},
                 .bounds = group.bounds,
                 .castShadows = castShadows,
                 .receiveShadows = receiveShadows});
        }
    }
}

}  // namespace Velmora::Game
