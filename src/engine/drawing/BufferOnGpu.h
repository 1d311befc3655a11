#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/drawing/GpuObject.h"

namespace Velmora {

/// What one indirect draw reads from the GPU.
struct DrawArguments {
    uint32_t indexCount = 0;
    uint32_t instanceCount = 0;
    uint32_t firstIndex = 0;
    int32_t baseVertex = 0;
    uint32_t firstInstance = 0;
};

/// What the renderer keeps of a `GpuBuffer`.
class BufferOnGpu {
public:
    explicit BufferOnGpu(std::vector<std::byte> contents) : _waiting(std::move(contents)) {}

    /// Sends the contents to the GPU on first use.
    unsigned Id();

    /// The first word, where an appending buffer counts what it holds.
    void ZeroFirstWord();
    void CopyFirstWordTo(BufferOnGpu& other, size_t byteOffset);
    /// The word at `byteOffset`, once all that writes it is done; empty past the end.
    std::optional<uint32_t> ReadWord(size_t byteOffset);

private:
    std::vector<std::byte> _waiting;
    GpuObject _gpu;
};

/// Whether vertex shaders can read storage buffers, which some devices cannot. Taken on trust
/// until the graphics have been open.
bool VertexShadersReadBuffers();
/// Once the graphics are open, on the thread that draws: learns it from the device.
void LearnWhetherVertexShadersReadBuffers();

}  // namespace Velmora
