/*
 * Turns a picture, a PNG or, without either, one clear pixel into a GL texture the first time it
 * is bound. Later calls of `Bind` only bind it.
 */
#include "engine/drawing/TextureOnGpu.h"

#include <GLES3/gl31.h>

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/ImageFile.h"

namespace Velmora {
namespace {

/// Bottom row first, and multiplied by alpha.
Bitmap AsTexels(Bitmap picture) {
    for (Color32& c : picture.pixels) {
        // Adding 127 rounds to the nearest: 150 at alpha 100 gives 15127 / 255 = 59, where plain
        // division would give 58.
        const auto scaled = [&](uint8_t channel) { return uint8_t((channel * c.a + 127) / 255); };
        c = {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
    }
    for (int y = 0; y < picture.height / 2; ++y) {
        Color32* row = &picture.At(0, y);
        std::swap_ranges(row, row + picture.width, &picture.At(0, picture.height - 1 - y));
    }
    return picture;
}

}  // namespace

Bitmap TextureOnGpu::Decode(std::string_view png, const std::string& name) {
    auto picture = ImageFile::Decode(png);
    // The name serves only for this error.
    if (!picture) Assets::ThrowMissing(name + ".png");
    return std::move(*picture);
}

void TextureOnGpu::Bind(int unit) {
    const bool fresh = !_gpu;
    if (fresh) _gpu = GpuObject(GpuObject::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _gpu.Id());
    // The upload works on whichever texture is bound to the active unit, so it has to follow the
    // bind.
    if (fresh) Upload();
}

void TextureOnGpu::Upload() const {
    const auto& [picture, png, options] = _content;
    // A picture decoded here is made into texels where it lies, and let go once the GPU has them.
    const Bitmap texels = AsTexels(picture ? *picture
                                   : png   ? Decode(*png, options.name)
                                           : Bitmap(1, 1, {0, 0, 0, 0}));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels.width, texels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.pixels.data());
    // The smaller levels are made from level 0, so its texels must be there first.
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);

    const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL's default filter expects mipmaps, and a texture with level 0 alone would be incomplete
    // under it, so this is set in both cases.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace Velmora
