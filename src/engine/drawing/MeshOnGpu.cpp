/*
 * Holds a mesh's vertices and packed indices in memory and copies them to GPU buffers only when
 * they are bound for drawing. Reshape takes new data and marks it unsent; Bind uploads what is so
 * marked. Indices unpacks from the bytes kept here, so it needs nothing back from the GPU.
 */
#include "engine/drawing/MeshOnGpu.h"

#include <GLES3/gl31.h>

#include <cstring>

namespace Velmora {
namespace {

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

std::shared_ptr<const std::vector<std::byte>> MeshOnGpu::Pack(std::span<const uint32_t> indices,
                                                              int indexSize) {
    // Narrowing keeps the low 16 bits, so with a size of 2 an index of 65536 would become 0.
    return indexSize == 2 ? AsBytes(std::vector<uint16_t>(indices.begin(), indices.end()))
                          : AsBytes(std::vector<uint32_t>(indices.begin(), indices.end()));
}

std::vector<uint32_t> MeshOnGpu::Indices(MeshData::Submesh range) const {
    std::vector<uint32_t> indices(range.indexCount);
    // The range counts indices, not bytes: a first index of 6 starts at byte 12 when each takes 2.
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
    // Read before the new vertices are stored: only the first shape finds none, and later ones are
    // uploaded as streamed.
    _static = !_vertices;
    _vertices = std::move(shape.vertices);
    // Taken even when the indices stay, so it must then match the size of those kept.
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
    // The vertex array records this binding, so it is made even when nothing needs sending.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Id());
    if (_indicesSent) return;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _indices->size(), _indices->data(), GL_STATIC_DRAW);
    _indicesSent = true;
}

}  // namespace Velmora
