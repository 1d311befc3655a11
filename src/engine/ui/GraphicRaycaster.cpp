/*
 * Reports which graphics of a root canvas lie under a pointer. It walks the whole root in the
 * order `CollectGraphics` gives, numbers the graphics as it goes and adds a result for each one
 * hit. An object without a listed root adds nothing.
 */
#include "engine/ui/CanvasWalk.h"

namespace Velmora {

namespace {

/// Of two canvases with one sorting order, everything on the younger is drawn later.
constexpr int DepthsPerCanvas = 1 << 16;

bool IsHit(const PlacedGraphic& placed, Vec2 point) {
    if (placed.clip && !placed.clip->Contains(point)) return false;
    // A transform that cannot be undone has no local point, and so no hit.
    const std::optional<Vec2> local = placed.toScreen.Unmap(point);
    return local && placed.graphic->GetRect().LocalRect().Contains(*local);
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEvent& pointer, std::vector<RaycastResult>& results) {
    const std::vector<Canvas*> roots = Canvas::Roots();
    const auto root = std::ranges::find(roots, Canvas::RootOf(Object()));
    if (root == roots.end()) return;

    std::vector<PlacedGraphic> targets;
    CollectGraphics(**root, WalkFor::Hitting, targets);
    // The third root, at index 2, numbers its graphics from 131073.
    int depth = int(root - roots.begin()) * DepthsPerCanvas;
    for (const PlacedGraphic& target : targets) {
        // Counted before the test, so a graphic that is passed over still takes its number.
        ++depth;
        if (target.raycaster != this || !IsHit(target, pointer.position)) continue;
        results.push_back({.object = target.graphic->Object(),
                           .module = this,
                           .sortingOrder = target.sortingOrder,
                           .depth = depth,
                           .index = int(results.size()),
                           .screenPosition = pointer.position});
    }
}

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* root = Canvas::RootOf(Object());
    return root && root->ViewCamera() && !ranksAsOverlay ? -1 : 0;
}

}  // namespace Velmora
