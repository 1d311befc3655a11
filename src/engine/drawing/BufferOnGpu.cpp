#include "engine/drawing/BufferOnGpu.h"

#include <GLES3/gl31.h>

#include <atomic>

namespace Velmora {

unsigned BufferOnGpu::Id() {
    if (!_gpu) {
        _gpu = GpuObject(GpuObject::Kind::Buffer);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, _gpu.Id());
        glBufferData(GL_SHADER_STORAGE_BUFFER, _waiting.size(), _waiting.data(), GL_DYNAMIC_COPY);
        _waiting = std::vector<std::byte>();
    }
    return _gpu.Id();
}

namespace {

/// How many storage blocks a vertex shader may read; -1 until the graphics have been open.
std::atomic<int> vertexStorageBlocks = -1;

}  // namespace

bool VertexShadersReadBuffers() {
    const int blocks = vertexStorageBlocks.load(std::memory_order_relaxed);
    return blocks < 0 || blocks >= 2;
}

void LearnWhetherVertexShadersReadBuffers() {
    GLint blocks = 0;
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &blocks);
    vertexStorageBlocks = blocks;
}

}  // namespace Velmora
