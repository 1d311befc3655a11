#include "engine/render/Mesh.h"

#include <GLES3/gl31.h>

#include <atomic>
#include <stdexcept>

namespace Velmora {
namespace {

template <class T>
T ItemOr(const std::vector<T>& list, size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

template <class T>
void UploadIndices(const std::vector<T>& indices) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(T), indices.data(),
                 GL_STATIC_DRAW);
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
    _indices = {};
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

void Mesh::Bind() const {
    if (!_vertices) {
        _vertices = GpuObject(GpuObject::Kind::Buffer);
        _uploadedRevision = 0;
    }
    if (_uploadedRevision != _revision) {
        std::vector<Vertex> vertices(_data.positions.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = {_data.positions[i], ItemOr(_data.normals, i, Axis::Up),
                           Vec4(ItemOr(_data.uvs, i, Vec2(0)), ItemOr(_data.secondUvs, i, Vec2(0))),
                           ItemOr(_data.thirdUvs, i, Vec2(0)),
                           ItemOr(_data.colors, i, Colors::White)};
        }
        glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
                     _uploadedRevision == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW);
        _uploadedRevision = _revision;
    }
    glBindVertexBuffer(0, _vertices.Id(), 0, sizeof(Vertex));

    const bool fresh = !_indices;
    if (fresh) _indices = GpuObject(GpuObject::Kind::Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    if (!fresh) return;
    if (IndexSize() == 2) {
        UploadIndices(std::vector<uint16_t>(_data.indices.begin(), _data.indices.end()));
    } else {
        UploadIndices(_data.indices);
    }
}

}  // namespace Velmora
