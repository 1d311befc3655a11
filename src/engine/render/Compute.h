#pragma once

#include <cstddef>

#include "engine/drawing/BufferOnGpu.h"
#include "engine/render/Material.h"

namespace Velmora {

/// Memory that shaders read and write. It reaches the GPU when it is first used there. What is
/// asked of it is done in order with the pictures, on the thread that draws.
class GpuBuffer {
public:
    template <class T>
    static std::shared_ptr<GpuBuffer> Holding(std::span<const T> records) {
        const auto bytes = std::as_bytes(records);
        return std::make_shared<GpuBuffer>(std::vector(bytes.begin(), bytes.end()));
    }
    /// A 32-bit counter, and after it room for that many 32-bit items.
    static std::shared_ptr<GpuBuffer> ForAppending(size_t capacity);

    explicit GpuBuffer(std::vector<std::byte> contents)
        : _gpu(std::make_shared<BufferOnGpu>(std::move(contents))) {}

    void ResetCounter();
    /// Done by the GPU, without waiting for it.
    void CopyCounterTo(GpuBuffer& other, size_t byteOffset);
    /// Waits for the GPU.
    uint32_t ReadWord(size_t byteOffset);

    /// For the renderer.
    const std::shared_ptr<BufferOnGpu>& ForDrawing() const { return _gpu; }

private:
    std::shared_ptr<BufferOnGpu> _gpu;
};

class ComputeShader {
public:
    explicit ComputeShader(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {}
    /// "ScatterCull" is assets/shaders/ScatterCull.glsl.
    static std::shared_ptr<ComputeShader> Load(std::string_view name);

    /// Whether vertex shaders can read what compute shaders write, which some devices cannot.
    /// Taken on trust until something has been drawn.
    static bool IsSupported();

    /// -1 when it has none of that name.
    int FindKernel(std::string_view name) const;
    /// Whatever is asked of the GPU afterwards sees the result.
    void Dispatch(int kernel, const PropertyBlock& bindings, int groups) const;

private:
    std::shared_ptr<Shader> _shader;
};

}  // namespace Velmora
