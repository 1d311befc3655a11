#include "engine/drawing/TextureOnGpu.h"

#include <GLES3/gl31.h>

#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/ImageFile.h"

namespace Velmora {
namespace {

/// Bottom row first, and multiplied by alpha.
std::vector<Color32> AsTexels(const Bitmap& picture) {
    std::vector<Color32> texels(picture.pixels.size());
    Color32* out = texels.data();
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color32 c = picture.At(x, y);
            const auto scaled = [&](uint8_t channel) {
                return uint8_t((channel * c.a + 127) / 255);
            };
            *out++ = {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
        }
    }
    return texels;
}

}  // namespace

Bitmap TextureOnGpu::Decode(std::string_view png, const std::string& name) {
    auto picture = ImageFile::Decode(png);
    if (!picture) Assets::ThrowMissing(name + ".png");
    return std::move(*picture);
}

void TextureOnGpu::Bind(int unit) {
    const bool fresh = !_gpu;
    if (fresh) _gpu = GpuObject(GpuObject::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _gpu.Id());
    if (fresh) Upload();
}

void TextureOnGpu::Upload() const {
    const auto& [picture, png, options] = _content;
    const Bitmap passing =
        picture || !png ? Bitmap(1, 1, {0, 0, 0, 0}) : Decode(*png, options.name);
    const Bitmap& shown = picture ? *picture : passing;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shown.width, shown.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, AsTexels(shown).data());
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);

    const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace Velmora
