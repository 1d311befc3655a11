/*
 * Holds bytes in memory until the first call that needs the GPU buffer, then uploads them and lets
 * the copy go. The other methods get the buffer through Id, so any of them may trigger the upload
 * and needs the graphics context current. A separate flag records whether vertex shaders can read
 * such buffers.
 */
#include "engine/drawing/BufferOnGpu.h"

#include <GLES3/gl31.h>

#include <atomic>
#include <cstring>

namespace Velmora {

unsigned BufferOnGpu::Id() {
    if (!_gpu) {
        _gpu = GpuObject(GpuObject::Kind::Buffer);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, _gpu.Id());
        glBufferData(GL_SHADER_STORAGE_BUFFER, _waiting.size(), _waiting.data(), GL_DYNAMIC_COPY);
        // Assigning a new vector frees the memory, which clear() would keep.
        _waiting = std::vector<std::byte>();
    }
    return _gpu.Id();
}

void BufferOnGpu::ZeroFirstWord() {
    const uint32_t zero = 0;
    glBindBuffer(GL_COPY_WRITE_BUFFER, Id());
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof zero, &zero);
}

void BufferOnGpu::CopyFirstWordTo(BufferOnGpu& other, size_t byteOffset) {
    glBindBuffer(GL_COPY_READ_BUFFER, Id());
    // Id may bind a buffer to upload it, but to the storage target, so the read binding above
    // survives.
    glBindBuffer(GL_COPY_WRITE_BUFFER, other.Id());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, GLintptr(byteOffset),
                        sizeof(uint32_t));
}

std::optional<uint32_t> BufferOnGpu::ReadWord(size_t byteOffset) {
    glBindBuffer(GL_COPY_READ_BUFFER, Id());
    uint32_t word = 0;
    const void* mapped =
        glMapBufferRange(GL_COPY_READ_BUFFER, GLintptr(byteOffset), sizeof word, GL_MAP_READ_BIT);
    // Mapping fails when the word does not lie wholly within the buffer.
    if (!mapped) return std::nullopt;
    std::memcpy(&word, mapped, sizeof word);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    return word;
}

namespace {

/// How many storage blocks a vertex shader may read; -1 until the graphics have been open.
std::atomic<int> vertexStorageBlocks = -1;

}  // namespace

bool VertexShadersReadBuffers() {
    // Relaxed is enough, as no other data is published through this number.
    const int blocks = vertexStorageBlocks.load(std::memory_order_relaxed);
    return blocks < 0 || blocks >= 2;
}

void LearnWhetherVertexShadersReadBuffers() {
    // Stays 0 if the query fails, which then counts as no support.
    GLint blocks = 0;
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &blocks);
    vertexStorageBlocks = blocks;
}

}  // namespace Velmora
