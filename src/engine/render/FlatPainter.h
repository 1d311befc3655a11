#pragma once

#include "engine/render/Picture.h"

namespace Velmora {

/// Draws the interface's triangles into whatever surface is being drawn.
class FlatPainter {
public:
    FlatPainter();

    /// `white` is what a colour of 1 is stored as in the surface.
    void Paint(std::span<const FlatRecord> layers, Int2 surfaceSize, float white = 1);

private:
    MaterialRecord _plain;
    GpuObject _layout{GpuObject::Kind::VertexArray};
    GpuObject _vertices{GpuObject::Kind::Buffer};
    GpuObject _indices{GpuObject::Kind::Buffer};
};

}  // namespace Velmora
