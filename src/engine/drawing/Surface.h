#pragma once

#include <glm/ext/vector_int2.hpp>

#include "engine/base/Bitmap.h"
#include "engine/drawing/GpuObject.h"

namespace Velmora {

using Int2 = glm::ivec2;

/// Textures on the GPU that are drawn into and then read by a later pass. Made on first use.
class Surface {
public:
    enum class Format { None, Rgba8, HalfFloat };
    enum class Depth { No, Yes, Compared };

    Surface(Int2 size, Format format, Depth depth = Depth::No);
    /// The window, which has depth but cannot be read by a shader.
    static Surface Screen(Int2 size);

    Int2 Size() const { return _size; }

    /// What is drawn next goes here, over the whole of it.
    void BeginDrawing() const;
    void BindColor(int unit) const;
    void BindDepth(int unit) const;
    /// Copies a rectangle of depth from a surface like this one, then begins drawing.
    void CopyDepth(const Surface& from, Int2 low, Int2 high) const;
    /// Copies colour and depth from a surface like this one, then begins drawing.
    void CopyAll(const Surface& from) const;
    /// Opaque. Waits for the drawing to finish.
    Bitmap Read() const;

private:
    void Allocate() const;

    Int2 _size;
    Format _format;
    Depth _hasDepth;
    mutable GpuObject _framebuffer;
    mutable GpuObject _color;
    mutable GpuObject _depth;
};

}  // namespace Velmora
