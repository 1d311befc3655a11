/*
 * Makes a framebuffer with its textures when it is first drawn into, and binds, copies or reads it
 * from then on. `BeginDrawing` is the one place that allocates, and the copies and `Read` go
 * through it for their own surface. A surface that is copied from or bound for reading must
 * therefore have been drawn into before. The handles are mutable so that const methods can fill
 * them.
 */
#include "engine/drawing/Surface.h"

#include <GLES3/gl31.h>

#include <glm/common.hpp>

#include "engine/base/Log.h"

namespace Velmora {
namespace {

/// No shader reads from it, so making a surface disturbs nothing that is bound.
constexpr GLenum SpareUnit = GL_TEXTURE15;

// The framebuffer must be bound already. The texture stays bound to the spare unit, so that the
// caller can set more parameters on it.
GpuObject Attach(GLenum attachment, GLenum format, GLint filter, Int2 size) {
    GpuObject texture(GpuObject::Kind::Texture);
    glActiveTexture(SpareUnit);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Id(), 0);
    return texture;
}

}  // namespace

// GL refuses storage with a side of zero, so an empty size becomes one texel.
Surface::Surface(Int2 size, Format format, Depth depth)
    : _size(glm::max(size, 1)), _format(format), _hasDepth(depth) {}

Surface Surface::Screen(Int2 size) {
    return {size, Format::None, Depth::No};
}

void Surface::Allocate() const {
    _framebuffer = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    if (_format != Format::None) {
        const GLenum format = _format == Format::HalfFloat ? GL_RGBA16F : GL_RGBA8;
        _color = Attach(GL_COLOR_ATTACHMENT0, format, GL_LINEAR, _size);
    }
    if (_hasDepth == Depth::Yes) {
        _depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, GL_NEAREST, _size);
    } else if (_hasDepth == Depth::Compared) {
        _depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, GL_NEAREST, _size);
        // Acts on the depth texture that `Attach` left bound. With it a shader's lookup gives the
        // result of a depth comparison instead of the depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
    // GLES 3.1 alone does not promise that half-float colour can be drawn into, so a driver may
    // refuse here.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw FatalError("The graphics driver cannot draw into the textures that the game needs.");
    }
}

void Surface::BeginDrawing() const {
    // Having neither colour nor depth of its own marks the window, for which nothing is allocated.
    const bool isScreen = _format == Format::None && _hasDepth == Depth::No;
    if (!isScreen && !_framebuffer) Allocate();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    glViewport(0, 0, _size.x, _size.y);
    // A scissor left on would cut clears and copies down to its rectangle.
    glDisable(GL_SCISSOR_TEST);
}

void Surface::BindColor(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _color.Id());
}

void Surface::BindDepth(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _depth.Id());
}

void Surface::CopyDepth(const Surface& from, Int2 low, Int2 high) const {
    BeginDrawing();
    // `BeginDrawing` binds this surface for both reading and drawing, so the source has to take
    // over the reading side after it. GL copies depth only between equal depth formats.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from._framebuffer.Id());
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void Surface::CopyAll(const Surface& from) const {
    BeginDrawing();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from._framebuffer.Id());
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

Bitmap Surface::Read() const {
    BeginDrawing();
    Bitmap picture(_size.x, _size.y);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL gives the bottom row first, so rows are swapped end for end; with an odd height the
    // middle row stays.
    for (int y = 0; y < _size.y / 2; ++y) {
        Color32* row = &picture.At(0, y);
        std::swap_ranges(row, row + _size.x, &picture.At(0, _size.y - 1 - y));
    }
    for (Color32& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

}  // namespace Velmora
