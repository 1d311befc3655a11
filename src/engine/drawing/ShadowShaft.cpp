#include "engine/drawing/ShadowShaft.h"

#include <algorithm>
#include <array>
#include <span>

#include <glm/matrix.hpp>

namespace Velmora {
namespace {

/// A convex polygon of a few corners, in order around it.
struct Polygon {
    static constexpr int Most = 10;  ///< a quad that six planes have cut, each adding a corner
    std::array<Vec3, Most> corners{};
    int size = 0;

    std::span<Vec3> Points() { return {corners.data(), size_t(size)}; }

    void Add(Vec3 corner) {
        if (size < Most) corners[size++] = corner;
    }

    /// The part of it where `axis` is at least `bound` (`sign` 1) or at most it (`sign` -1).
    Polygon Within(int axis, float bound, float sign) const {
        Polygon kept;
        for (int i = 0; i < size; ++i) {
            const Vec3 a = corners[i];
            const Vec3 b = corners[(i + 1) % size];
            const float da = (a[axis] - bound) * sign;
            const float db = (b[axis] - bound) * sign;
            if (da >= 0) kept.Add(a);
            if ((da < 0 && db > 0) || (da > 0 && db < 0)) kept.Add(glm::mix(a, b, da / (da - db)));
        }
        return kept;
    }
};

/// The face of `box` across `axis`, at its least or most.
Polygon BoxFace(const Bounds& box, int axis, bool most) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    Polygon face;
    face.size = 4;
    for (int i = 0; i < 4; ++i) {
        Vec3& corner = face.corners[i];
        corner[axis] = most ? box.max[axis] : box.min[axis];
        corner[u] = (i == 1 || i == 2) ? box.max[u] : box.min[u];
        corner[v] = i >= 2 ? box.max[v] : box.min[v];
    }
    return face;
}

}  // namespace

ShadowShaft::ShadowShaft(const Bounds& patch, const Mat4& worldToSun, const Mat4& worldToCamera)
    : _patch(patch),
      _toSun(worldToSun),
      _fromSun(glm::inverse(worldToSun)),
      _sunToCamera(worldToCamera * _fromSun) {}

void ShadowShaft::Include(Vec3 inSun, Covered& covered) const {
    const Vec4 clip = _sunToCamera * Vec4(inSun, 1);
    if (clip.w < 1e-4f) {
        covered = {Vec2(-1), Vec2(1)};
        return;
    }
    covered.low = glm::min(covered.low, Vec2(clip) / clip.w);
    covered.high = glm::max(covered.high, Vec2(clip) / clip.w);
}

bool ShadowShaft::Reaches(const Bounds& box, Covered& covered) const {
    // The part of the box within the shaft is bounded by what is left of the box's faces, cut by
    // the shaft's sides, and by the shaft's corners that lie within the box. The shaft ends where
    // the box does.
    const Bounds seen = box.Transformed(_toSun);
    const Bounds shaft{_patch.min, Vec3(Vec2(_patch.max), seen.max.z)};
    if (glm::any(glm::greaterThan(glm::max(seen.min, shaft.min), glm::min(seen.max, shaft.max))))
        return false;
    bool touched = false;
    for (int face = 0; face < 6; ++face) {
        Polygon polygon = BoxFace(box, face / 2, face % 2 == 1);
        for (Vec3& corner : polygon.Points()) corner = Vec3(_toSun * Vec4(corner, 1));
        for (int axis = 0; axis < 3; ++axis) {
            polygon = polygon.Within(axis, shaft.min[axis], 1).Within(axis, shaft.max[axis], -1);
        }
        for (const Vec3 point : polygon.Points()) Include(point, covered);
        touched = touched || polygon.size > 0;
    }
    const Vec3 extent = box.Size();
    const Bounds holds = box.Padded(1e-4f * std::max({extent.x, extent.y, extent.z}) + 1e-6f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 inSun(corner & 1 ? shaft.max.x : shaft.min.x,
                         corner & 2 ? shaft.max.y : shaft.min.y,
                         corner & 4 ? shaft.max.z : shaft.min.z);
        const Vec3 inWorld(_fromSun * Vec4(inSun, 1));
        if (glm::all(glm::greaterThanEqual(inWorld, holds.min)) &&
            glm::all(glm::lessThanEqual(inWorld, holds.max))) {
            Include(inSun, covered);
            touched = true;
        }
    }
    return touched;
}

}  // namespace Velmora
