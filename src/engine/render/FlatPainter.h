#pragma once

#include "engine/render/Picture.h"

namespace Velmora {

/// Draws the interface's triangles into whatever surface is being drawn.
class FlatPainter {
public:
    FlatPainter();

    /// Draws layers whose positions are pixels of `size` over the whole surface being drawn,
    /// which has `surfaceSize` pixels when it is not as large. `white` is what a colour of 1 is
    /// stored as there.
    void Paint(std::span<const FlatRecord> layers, Int2 size, float white = 1,
               std::optional<Int2> surfaceSize = std::nullopt);

private:
    MaterialRecord _plain;
    GpuObject _layout{GpuObject::Kind::VertexArray};
    GpuObject _vertices{GpuObject::Kind::Buffer};
    GpuObject _indices{GpuObject::Kind::Buffer};
};

}  // namespace Velmora
