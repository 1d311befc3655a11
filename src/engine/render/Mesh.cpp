/*
 * Holds a mesh's data for the game and passes its shape to the GPU only when it has changed. Both
 * setters end in `ShapeChanged`, which takes a new revision and measures the bounds; `ForDrawing`
 * compares that revision with the last one handed over.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/render/Graphics.h"

namespace Velmora {
namespace {

template <class T>
T ItemOr(const std::vector<T>& list, size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

}  // namespace

Mesh::Mesh(MeshData data, std::string name) : _name(std::move(name)) {
    SetData(std::move(data));
}

int Mesh::SubmeshCount() const {
    return std::max(int(_data.submeshes.size()), 1);
}

MeshData::Submesh Mesh::GetSubmesh(int index) const {
    // Without a submesh list the whole mesh counts as submesh 0. A negative index turns into a
    // huge one below and gives an empty range.
    if (index == 0 && _data.submeshes.empty()) return {0, uint32_t(_data.indices.size())};
    return ItemOr(_data.submeshes, size_t(index), {});
}

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    _indicesChanged = true;
    ShapeChanged();
}

void Mesh::SetPositions(std::span<const Vec3> positions, std::span<const Vec3> normals) {
    // The indices and their size on the GPU depend on the vertex count, and they are not sent
    // again after a move.
    if (positions.size() != _data.positions.size()) {
        throw std::invalid_argument("Moving a mesh's vertices cannot change their number.");
    }
    _data.positions.assign(positions.begin(), positions.end());
    if (!normals.empty()) _data.normals.assign(normals.begin(), normals.end());
    ShapeChanged();
}

void Mesh::ShapeChanged() {
    // Shared by all meshes and counted from 1, so the 0 in `_revisionHanded` means nothing was
    // handed yet.
    static std::atomic<uint64_t> lastRevision;
    _revision = ++lastRevision;
    // Starts from a real vertex: from the origin, a mesh between x = 5 and 7 would get bounds from
    // 0 to 7. Bounds given through `SetBounds` are replaced.
    Vec3 low = ItemOr(_data.positions, 0, Vec3(0));
    Vec3 high = low;
    for (const Vec3& position : _data.positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    _bounds = {low, high};
}

std::shared_ptr<MeshOnGpu> Mesh::ForDrawing() const {
    if (!_gpu) _gpu = std::make_shared<MeshOnGpu>();
    if (_revisionHanded == _revision) return _gpu;
    _revisionHanded = _revision;

    auto vertices = std::make_shared<std::vector<MeshOnGpu::Vertex>>(_data.positions.size());
    for (size_t i = 0; i < vertices->size(); ++i) {
        (*vertices)[i] = {_data.positions[i], ItemOr(_data.normals, i, Axis::Up),
                          Vec4(ItemOr(_data.uvs, i, Vec2(0)), ItemOr(_data.secondUvs, i, Vec2(0))),
                          ItemOr(_data.thirdUvs, i, Vec2(0)),
                          ItemOr(_data.colors, i, Colors::White)};
    }
    MeshOnGpu::Shape shape{.vertices = std::move(vertices), .indexSize = IndexSize()};
    if (std::exchange(_indicesChanged, false)) {
        shape.indices = MeshOnGpu::Pack(_data.indices, IndexSize());
    }
    // `HandOver`, not `Enqueue`: the revision is already marked as handed, so a dropped picture
    // would otherwise lose this shape.
    Graphics::HandOver([gpu = _gpu, shape = std::move(shape)] { gpu->Reshape(shape); });
    return _gpu;
}

}  // namespace Velmora
