#include "engine/drawing/BufferOnGpu.h"

#include <GLES3/gl31.h>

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

}  // namespace Velmora
