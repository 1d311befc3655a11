/*
 * Decides which items may be kept from picture to picture, when two items would be drawn alike,
 * and in what order items are drawn. The comparison leaves out bounds, layer and shadow casting.
 */
#include "engine/drawing/DrawItem.h"

namespace Velmora {
namespace {

// Missing properties and an empty set count as the same, so null against empty is true and null
// against a filled set is false.
bool SameProperties(const FrozenProperties* a, const FrozenProperties* b) {
    if (!a || !b) return (!a || a->IsEmpty()) && (!b || b->IsEmpty());
    return *a == *b;
}

}  // namespace

bool DrawItem::MayStandStill() const {
    return !arguments && !material->shader->IsAnimated() && !material->properties.HasBuffers() &&
           !(properties && properties->HasBuffers());
}

bool DrawItem::LooksAs(const DrawItem& other) const {
    return mesh == other.mesh && range.firstIndex == other.range.firstIndex &&
           range.indexCount == other.range.indexCount && revision == other.revision &&
           instances == other.instances && *material == *other.material &&
           SameProperties(properties.get(), other.properties.get()) &&
           receiveShadows == other.receiveShadows;
}

void SortForDrawing(std::vector<DrawItem>& items, Vec3 eye) {
    std::ranges::stable_sort(items, {}, [&](const DrawItem& item) {
        const Vec3 offset = item.bounds.Center() - eye;
        const int queue = item.material->renderQueue;
        // The distance is negated because the sort is ascending: items 10 and 3 away give -10 and
        // -3, so the farther is drawn first.
        if (item.IsBlended()) return std::tuple(queue, item.sortingOrder, -glm::length(offset));
        // By the farthest corner, so that a room or a sky comes after what it holds.
        return std::tuple(queue, 0, glm::length(glm::abs(offset) + item.bounds.Size() * 0.5f));
    });
}

}  // namespace Velmora
