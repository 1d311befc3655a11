/*
 * Takes a view's six planes out of its matrix and tests boxes against them.
 */
#include "engine/drawing/Frustum.h"

#include <glm/matrix.hpp>

namespace Velmora {

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int i = 0; i < 6; ++i) {
        // Inside means -w <= x <= w: row 3 plus row 0 is left, minus it right.
        const Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        planes[i] = plane / glm::length(Vec3(plane));
    }
}

bool Frustum::Touches(const Bounds& box) const {
    const Vec4 center(box.Center(), 1);
    const Vec3 half = box.Size() * 0.5f;
    return std::ranges::all_of(planes, [&](Vec4 plane) {
        // Tests the corner farthest along the normal.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) >= 0;
    });
}

}  // namespace Velmora
