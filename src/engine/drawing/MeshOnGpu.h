#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/drawing/GpuObject.h"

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
    std::vector<Vec2> secondUvs;
    std::vector<Vec2> thirdUvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;  ///< empty means one, of all the indices
};

/// What the renderer keeps of a mesh: its vertices and indices as the GPU takes them, and the
/// GPU's copies.
class MeshOnGpu {
public:
    /// A vertex as the GPU gets it.
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec4 uvs;
        Vec2 thirdUv;
        Color color;
    };
    struct Shape {
        std::shared_ptr<const std::vector<Vertex>> vertices;
        /// 16-bit while that can number every vertex, else 32-bit; empty when they stay as they
        /// were.
        std::shared_ptr<const std::vector<std::byte>> indices;
        int indexSize = 2;  ///< in bytes
    };

    /// Comes before the next `Bind`.
    void Reshape(Shape shape);
    int IndexSize() const { return _indexSize; }
    /// Indices as the GPU takes them, `indexSize` bytes each.
    static std::shared_ptr<const std::vector<std::byte>> Pack(std::span<const uint32_t> indices,
                                                              int indexSize);

    /// As the GPU is sent them, or to be sent them next.
    const std::shared_ptr<const std::vector<Vertex>>& Vertices() const { return _vertices; }
    /// Those of a submesh, unpacked.
    std::vector<uint32_t> Indices(MeshData::Submesh range) const;
    /// Feeds the bound vertex array, and sends what has changed to the GPU first.
    void Bind();

private:
    std::shared_ptr<const std::vector<Vertex>> _vertices;
    std::shared_ptr<const std::vector<std::byte>> _indices;
    int _indexSize = 2;
    bool _verticesSent = false;
    bool _indicesSent = false;
    bool _static = true;  ///< whether it has kept its first vertices
    GpuObject _vertexBuffer;
    GpuObject _indexBuffer;
};

}  // namespace Velmora
