/*
 * Builds small meshes, objects and flat layers to draw, and compares the colours that come out.
 * AddSquare puts a GroundGrid on an object with a material of its own, and Upright gives a pose
 * that stands such a square up.
 */
#include "support/Shapes.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace Velmora::Testing {

MeshData GroundGrid(float side, int cells) {
    MeshData grid;
    const uint32_t row = cells + 1;
    for (uint32_t i = 0; i < row * row; ++i) {
        // With 2 cells a row has 3 vertices, so vertex 5 has uv (2, 1) / 2 = (1, 0.5) and lies at
        // x = side / 2, z = 0.
        const Vec2 uv = Vec2(i % row, i / row) / float(cells);
        grid.positions.push_back(Vec3(uv.x - 0.5f, 0, uv.y - 0.5f) * side);
        grid.normals.push_back(Axis::Up);
        grid.uvs.push_back(uv);
        // The last column and row begin no cell; their triangles would wrap round to the next row
        // or run past the last vertex.
        if (uv.x < 1 && uv.y < 1)
            grid.indices.insert(grid.indices.end(),
                                {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
    return grid;
}

MeshRenderer& AddSquare(std::string_view shader, Color color, float side, const Pose& pose,
                        SceneObject* parent) {
    auto& renderer =
        (parent ? parent->AddChild("Square") : NewObject("Square")).Add<MeshRenderer>();
    renderer.Object().SetWorldPose(pose);
    renderer.mesh = std::make_shared<Mesh>(GroundGrid(side));
    const auto material = std::make_shared<Material>(Resources::Get<Shader>(shader));
    // `_Color` wins when the shader has it.
    material->SetColor(material->Has("_Color") ? "_Color" : "_BaseColor", color);
    renderer.materials = {material};
    return renderer;
}

Pose Upright(Vec3 position) {
    return {position, AngleAxis(-90, Axis::Right)};
}

FlatLayer FlatQuad(Rect pixels, Color32 color, std::shared_ptr<Texture> texture) {
    // Both triangles wind the same way and share the diagonal between corners 1 and 2.
    FlatLayer layer{.indices = {0, 2, 1, 1, 2, 3},
                    .batches = {{.texture = std::move(texture), .indexCount = 6}}};
    for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        layer.vertices.push_back({pixels.min + pixels.Size() * uv, uv, color});
    }
    return layer;
}

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace Velmora::Testing
