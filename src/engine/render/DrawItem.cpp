#include "engine/render/DrawItem.h"

namespace Velmora {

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
