/*
 * Gives shaders memory to work on and starts their kernels. Calls here only queue work for the
 * drawing thread, in the order made, except ReadWord, which waits for its answer. A kernel is one
 * of the shader's keywords, known by its place among them, so a number from FindKernel belongs to
 * that shader alone.
 */
#include "engine/render/Compute.h"

#include <optional>
#include <stdexcept>

#include "engine/drawing/Program.h"
#include "engine/render/Graphics.h"

namespace Velmora {

std::shared_ptr<GpuBuffer> GpuBuffer::ForAppending(size_t capacity) {
    // Zeroed, so the counter starts at 0; a capacity of 100 takes 404 bytes.
    return std::make_shared<GpuBuffer>(std::vector<std::byte>((1 + capacity) * sizeof(uint32_t)));
}

void GpuBuffer::ResetCounter() {
    // The queued work holds the memory itself, which may outlive this object.
    Graphics::Enqueue([gpu = _gpu] { gpu->ZeroFirstWord(); });
}

void GpuBuffer::CopyCounterTo(GpuBuffer& other, size_t byteOffset) {
    Graphics::Enqueue(
        [from = _gpu, to = other._gpu, byteOffset] { from->CopyFirstWordTo(*to, byteOffset); });
}

uint32_t GpuBuffer::ReadWord(size_t byteOffset) {
    std::optional<uint32_t> word;
    Graphics::RunAndWait([&, gpu = _gpu] { word = gpu->ReadWord(byteOffset); });
    if (!word) throw std::out_of_range("The buffer does not reach that far.");
    return *word;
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
    // The cast makes the -1 of a failed FindKernel huge, so it is refused here too.
    if (size_t(kernel) >= kernels.size()) throw std::out_of_range("There is no such kernel.");
    Graphics::Enqueue([shader = _shader, keyword = *std::next(kernels.begin(), kernel),
                       bindings = bindings.Freeze(),
                       groups] { shader->Variant({keyword}).Dispatch(bindings, groups); });
}

}  // namespace Velmora
