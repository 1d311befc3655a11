#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/drawing/MeshOnGpu.h"

namespace Velmora {

class Mesh {
public:
    explicit Mesh(MeshData data = {}, std::string name = {});

    const std::string& Name() const { return _name; }
    const MeshData& Data() const { return _data; }
    int SubmeshCount() const;
    /// Empty when there is no such submesh.
    MeshData::Submesh GetSubmesh(int index) const;
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    /// In bytes, on the GPU: 2 while that can number every vertex, else 4.
    int IndexSize() const { return _data.positions.size() <= UINT16_MAX ? 2 : 4; }
    /// Changes with its shape, and is never the same for two meshes.
    uint64_t Revision() const { return _revision; }

    void SetData(MeshData data);
    /// Moves the vertices and nothing else, cheaply enough for every frame.
    void SetPositions(std::span<const Vec3> positions, std::span<const Vec3> normals = {});

    /// For the renderer: what it draws with, handed the shape as it is now.
    std::shared_ptr<MeshOnGpu> ForDrawing() const;

private:
    void ShapeChanged();

    MeshData _data;
    std::string _name;
    Bounds _bounds;
    uint64_t _revision = 0;
    mutable bool _indicesChanged = true;
    mutable uint64_t _revisionHanded = 0;
    mutable std::shared_ptr<MeshOnGpu> _gpu;
};

}  // namespace Velmora
