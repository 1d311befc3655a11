#pragma once

#include <optional>

#include "engine/render/Mesh.h"

namespace Velmora::Game {

/// One clump of a ground scatter, with its root at the origin and +y up.
struct Template {
    std::vector<Vec3> verts;
    std::vector<Vec3> normals;    ///< or none
    std::vector<Vec2> uv0;        ///< v runs from the root to the top, and the wind follows it
    std::vector<Color32> colors;  ///< or none
    std::vector<uint32_t> tris;
    float maxY = 0;  ///< metres, its top

    Vec3 NormalAt(size_t vertex) const { return normals.empty() ? Axis::Up : normals[vertex]; }
};

Template ExtractTemplate(const Mesh& mesh, bool rebakeHeightV, std::optional<Color32> fallbackColor,
                         bool autoUpAxis);

/// Turns the half-axis that reaches farthest from the origin to +y.
Quat UpAxisRotation(std::span<const Vec3> verts);

}  // namespace Velmora::Game
