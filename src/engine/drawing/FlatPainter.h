#pragma once

#include "engine/drawing/Picture.h"

namespace Velmora {

/// A rectangle of whole pixels, from `low` up to but not including `high`.
struct PixelBox {
    Int2 low{0};
    Int2 high{0};

    bool IsEmpty() const { return high.x <= low.x || high.y <= low.y; }
    double Area() const { return IsEmpty() ? 0 : double(high.x - low.x) * double(high.y - low.y); }
    /// The smallest box that holds both.
    PixelBox United(const PixelBox& other) const;
    PixelBox Within(const PixelBox& other) const;
};

/// Draws the interface's triangles into whatever surface is being drawn.
class FlatPainter {
public:
    FlatPainter();

    /// Draws layers whose positions are pixels of `size` over the whole surface being drawn,
    /// which has `surfaceSize` pixels when it is not as large. `white` is what a colour of 1 is
    /// stored as there. With `within`, nothing is drawn outside it, in the surface's pixels.
    void Paint(std::span<const FlatRecord> layers, Int2 size, float white = 1,
               std::optional<Int2> surfaceSize = std::nullopt,
               std::optional<PixelBox> within = std::nullopt);

private:
    MaterialRecord _plain;
    GpuObject _layout{GpuObject::Kind::VertexArray};
    GpuObject _vertices{GpuObject::Kind::Buffer};
    GpuObject _indices{GpuObject::Kind::Buffer};
};

}  // namespace Velmora
