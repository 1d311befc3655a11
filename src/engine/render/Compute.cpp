#include "engine/render/Compute.h"

#include <GLES3/gl31.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "engine/drawing/Program.h"
#include "engine/render/Graphics.h"

namespace Velmora {

std::shared_ptr<GpuBuffer> GpuBuffer::ForAppending(size_t capacity) {
    return std::make_shared<GpuBuffer>(std::vector<std::byte>((1 + capacity) * sizeof(uint32_t)));
}

void GpuBuffer::ResetCounter() {
    Graphics::Enqueue([gpu = _gpu] {
        const uint32_t zero = 0;
        glBindBuffer(GL_COPY_WRITE_BUFFER, gpu->Id());
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof zero, &zero);
    });
}

void GpuBuffer::CopyCounterTo(GpuBuffer& other, size_t byteOffset) {
    Graphics::Enqueue([from = _gpu, to = other._gpu, byteOffset] {
        glBindBuffer(GL_COPY_READ_BUFFER, from->Id());
        glBindBuffer(GL_COPY_WRITE_BUFFER, to->Id());
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, byteOffset,
                            sizeof(uint32_t));
    });
}

uint32_t GpuBuffer::ReadWord(size_t byteOffset) {
    uint32_t word = 0;
    bool reached = false;
    Graphics::RunAndWait([&, gpu = _gpu] {
        glBindBuffer(GL_COPY_READ_BUFFER, gpu->Id());
        const void* mapped =
            glMapBufferRange(GL_COPY_READ_BUFFER, byteOffset, sizeof word, GL_MAP_READ_BIT);
        if (!mapped) return;
        std::memcpy(&word, mapped, sizeof word);
        glUnmapBuffer(GL_COPY_READ_BUFFER);
        reached = true;
    });
    if (!reached) throw std::out_of_range("The buffer does not reach that far.");
    return word;
}

std::shared_ptr<ComputeShader> ComputeShader::Load(std::string_view name) {
    auto shader = Shader::Load(name);
    return shader ? std::make_shared<ComputeShader>(std::move(shader)) : nullptr;
}

bool ComputeShader::IsSupported() {
    return VertexShadersReadBuffers();
}

int ComputeShader::FindKernel(std::string_view name) const {
    const Keywords& kernels = _shader->KnownKeywords();
    const auto found = kernels.find(name);
    return found == kernels.end() ? -1 : int(std::distance(kernels.begin(), found));
}

void ComputeShader::Dispatch(int kernel, const PropertyBlock& bindings, int groups) const {
    const Keywords& kernels = _shader->KnownKeywords();
    if (size_t(kernel) >= kernels.size()) throw std::out_of_range("There is no such kernel.");
    Graphics::Enqueue([shader = _shader, keyword = *std::next(kernels.begin(), kernel),
                       bindings = bindings.Freeze(), groups] {
        shader->Variant({keyword}).Use(bindings);
        glDispatchCompute(groups, 1, 1);
        glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT |
                        GL_COMMAND_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT);
    });
}

}  // namespace Velmora
