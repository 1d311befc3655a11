#pragma once

#include "engine/render/Graphics.h"

namespace Velmora {

/// Draws the interface's triangles into whatever surface is being drawn.
class FlatPainter {
public:
    FlatPainter();

    void Paint(std::span<const FlatLayer> layers, Int2 surfaceSize);

private:
    Material _plain;
    GpuObject _layout{GpuObject::Kind::VertexArray};
    GpuObject _vertices{GpuObject::Kind::Buffer};
    GpuObject _indices{GpuObject::Kind::Buffer};
};

}  // namespace Velmora
