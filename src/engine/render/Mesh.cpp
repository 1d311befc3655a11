#include "engine/render/Mesh.h"

#include <GLES3/gl31.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/render/Graphics.h"

namespace Velmora {
namespace {

template <class T>
T ItemOr(const std::vector<T>& list, size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

template <class T>
std::shared_ptr<const std::vector<std::byte>> AsBytes(const std::vector<T>& indices) {
    const auto bytes = std::as_bytes(std::span(indices));
    return std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
}

template <class T>
void Unpack(std::span<const std::byte> bytes, std::vector<uint32_t>& indices) {
    for (size_t at = 0; at < indices.size(); ++at) {
        T index{};
        std::memcpy(&index, bytes.data() + at * sizeof index, sizeof index);
        indices[at] = index;
    }
}

}  // namespace

Mesh::Mesh(MeshData data, std::string name) : _name(std::move(name)) {
    SetData(std::move(data));
}

int Mesh::SubmeshCount() const {
    return std::max(int(_data.submeshes.size()), 1);
}

MeshData::Submesh Mesh::GetSubmesh(int index) const {
    if (index == 0 && _data.submeshes.empty()) return {0, uint32_t(_data.indices.size())};
    return ItemOr(_data.submeshes, size_t(index), {});
}

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    _indicesChanged = true;
    ShapeChanged();
}

void Mesh::SetPositions(std::span<const Vec3> positions, std::span<const Vec3> normals) {
    if (positions.size() != _data.positions.size()) {
        throw std::invalid_argument("Moving a mesh's vertices cannot change their number.");
    }
    _data.positions.assign(positions.begin(), positions.end());
    if (!normals.empty()) _data.normals.assign(normals.begin(), normals.end());
    ShapeChanged();
}

void Mesh::ShapeChanged() {
    static std::atomic<uint64_t> lastRevision;
    _revision = ++lastRevision;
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
    Graphics::HandOver([gpu = _gpu, shape = std::move(shape)] { gpu->Reshape(shape); });
    return _gpu;
}

std::shared_ptr<const std::vector<std::byte>> MeshOnGpu::Pack(std::span<const uint32_t> indices,
                                                              int indexSize) {
    return indexSize == 2 ? AsBytes(std::vector<uint16_t>(indices.begin(), indices.end()))
                          : AsBytes(std::vector<uint32_t>(indices.begin(), indices.end()));
}

std::vector<uint32_t> MeshOnGpu::Indices(MeshData::Submesh range) const {
    std::vector<uint32_t> indices(range.indexCount);
    const auto bytes = std::span(*_indices).subspan(size_t(range.firstIndex) * size_t(_indexSize));
    if (_indexSize == 2) {
        Unpack<uint16_t>(bytes, indices);
    } else {
        Unpack<uint32_t>(bytes, indices);
    }
    return indices;
}

void MeshOnGpu::Reshape(Shape shape) {
    _verticesSent = false;
    _static = !_vertices;
    _vertices = std::move(shape.vertices);
    _indexSize = shape.indexSize;
    if (shape.indices) {
        _indices = std::move(shape.indices);
        _indicesSent = false;
    }
}

void MeshOnGpu::Bind() {
    if (!_vertexBuffer) {
        _vertexBuffer = GpuObject(GpuObject::Kind::Buffer);
        _verticesSent = false;
    }
    if (!_verticesSent) {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
        glBufferData(GL_ARRAY_BUFFER, _vertices->size() * sizeof(Vertex), _vertices->data(),
                     _static ? GL_STATIC_DRAW : GL_STREAM_DRAW);
        _verticesSent = true;
    }
    glBindVertexBuffer(0, _vertexBuffer.Id(), 0, sizeof(Vertex));

    if (!_indexBuffer) {
        _indexBuffer = GpuObject(GpuObject::Kind::Buffer);
        _indicesSent = false;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Id());
    if (_indicesSent) return;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _indices->size(), _indices->data(), GL_STATIC_DRAW);
    _indicesSent = true;
}

}  // namespace Velmora
