#include "engine/render/Compute.h"

#include <GLES3/gl31.h>

#include <cstring>
#include <stdexcept>

#include "engine/render/Program.h"

namespace Velmora {

std::shared_ptr<GpuBuffer> GpuBuffer::ForAppending(size_t capacity) {
    return std::make_shared<GpuBuffer>(std::vector<std::byte>((1 + capacity) * sizeof(uint32_t)));
}

unsigned GpuBuffer::Id() {
    if (!_gpu) {
        _gpu = GpuObject(GpuObject::Kind::Buffer);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, _gpu.Id());
        glBufferData(GL_SHADER_STORAGE_BUFFER, _waiting.size(), _waiting.data(), GL_DYNAMIC_COPY);
        _waiting = std::vector<std::byte>();
    }
    return _gpu.Id();
}

void GpuBuffer::ResetCounter() {
    const uint32_t zero = 0;
    glBindBuffer(GL_COPY_WRITE_BUFFER, Id());
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof zero, &zero);
}

void GpuBuffer::CopyCounterTo(GpuBuffer& other, size_t byteOffset) {
    glBindBuffer(GL_COPY_READ_BUFFER, Id());
    glBindBuffer(GL_COPY_WRITE_BUFFER, other.Id());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, byteOffset, sizeof(uint32_t));
}

uint32_t GpuBuffer::ReadWord(size_t byteOffset) {
    uint32_t word = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, Id());
    const void* mapped =
        glMapBufferRange(GL_COPY_READ_BUFFER, byteOffset, sizeof word, GL_MAP_READ_BIT);
    if (!mapped) throw std::out_of_range("The buffer does not reach that far.");
    std::memcpy(&word, mapped, sizeof word);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    return word;
}

std::shared_ptr<ComputeShader> ComputeShader::Load(std::string_view name) {
    auto shader = Shader::Load(name);
    return shader ? std::make_shared<ComputeShader>(std::move(shader)) : nullptr;
}

bool ComputeShader::IsSupported() {
    if (!GpuObject::GraphicsAreOpen()) return true;
    GLint blocks = 0;
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &blocks);
    return blocks >= 2;
}

int ComputeShader::FindKernel(std::string_view name) const {
    const Keywords& kernels = _shader->KnownKeywords();
    const auto found = kernels.find(name);
    return found == kernels.end() ? -1 : int(std::distance(kernels.begin(), found));
}

void ComputeShader::Dispatch(int kernel, const PropertyBlock& bindings, int groups) const {
    const Keywords& kernels = _shader->KnownKeywords();
    if (size_t(kernel) >= kernels.size()) throw std::out_of_range("There is no such kernel.");
    _shader->Variant({*std::next(kernels.begin(), kernel)}).Use(bindings);
    glDispatchCompute(groups, 1, 1);
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT |
                    GL_COMMAND_BARRIER_BIT);
}

}  // namespace Velmora
