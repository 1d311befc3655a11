#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace Velmora {

/// Triangles, whose fronts wind clockwise. A list of attributes is empty or has one for each
/// position.
struct MeshData {
    struct Submesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;  ///< empty means one, of all the indices
};

class Mesh {
public:
    explicit Mesh(MeshData data = {}, std::string name = {});

    const std::string& Name() const;
    const MeshData& Data() const;
    int SubmeshCount() const;
    const Bounds& GetBounds() const;

    void SetData(MeshData data);
    /// Moves the vertices and nothing else, cheaply enough for every frame.
    void SetPositions(std::span<const Vec3> positions);
};

}  // namespace Velmora
