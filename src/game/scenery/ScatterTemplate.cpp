/*
 * Turns a mesh into a clump template: it copies the vertex data, stands the clump upright, and
 * then measures its height. The order matters, because both the top and the rebaked v are read
 * from the turned vertices.
 */
#include "game/scenery/ScatterTemplate.h"

namespace Velmora::Game {

Template ExtractTemplate(const Mesh& mesh, bool rebakeHeightV, std::optional<Color32> fallbackColor,
                         bool autoUpAxis) {
    const MeshData& data = mesh.Data();
    const size_t count = data.positions.size();
    Template clump{.verts = data.positions, .tris = data.indices};
    // An array whose length differs from the vertex count can't be matched to vertices. UVs then
    // become zeros, normals stay empty, and colours take the fallback if there is one.
    clump.uv0 = data.uvs.size() == count ? data.uvs : std::vector(count, Vec2(0));
    if (data.normals.size() == count) clump.normals = data.normals;
    if (data.colors.size() == count) {
        for (const Color& color : data.colors) clump.colors.push_back(color.ToBytes());
    } else if (fallbackColor) {
        clump.colors.assign(count, *fallbackColor);
    }

    const Quat upright = autoUpAxis ? UpAxisRotation(clump.verts) : NoRotation;
    if (glm::dot(upright, NoRotation) <= 0.999999f) {
        for (Vec3& vertex : clump.verts) vertex = upright * vertex;
        for (Vec3& normal : clump.normals) normal = upright * normal;
    }

    // The floor keeps the division below from hitting zero for a flat clump.
    clump.maxY = 0.001f;
    for (const Vec3& vertex : clump.verts) clump.maxY = std::max(clump.maxY, vertex.y);
    if (rebakeHeightV) {
        // With a top at 2, a vertex at 0.5 gets v = 0.25; one below the root gets 0.
        for (size_t i = 0; i < count; ++i) clump.uv0[i].y = Clamp01(clump.verts[i].y / clump.maxY);
    }
    return clump;
}

Quat UpAxisRotation(std::span<const Vec3> verts) {
    Bounds reach;
    for (const Vec3& vertex : verts) reach.Include(vertex);
    float best = 0;
    Vec3 up = Axis::Up;
    for (const Vec3& axis : {Axis::Right, Axis::Up, Axis::Forward}) {
        for (const auto& [direction, corner] :
             {std::pair(axis, reach.max), std::pair(-axis, reach.min)}) {
            // Strictly farther wins, so on a tie the earlier direction stays: x before y before z,
            // plus before minus.
            if (glm::dot(direction, corner) <= best) continue;
            best = glm::dot(direction, corner);
            up = direction;
        }
    }
    return FromToRotation(up, Axis::Up);
}

}  // namespace Velmora::Game
