#pragma once

#include "engine/drawing/DrawItem.h"

namespace Velmora {

/// What every mesh shader knows of the picture: the block `View` of Include/Mesh.glsl.
struct ViewUniforms {
    Mat4 worldToClip{1};
    Mat4 worldToShadow{1};
    Vec4 eyeAndTime{0};      ///< the camera in the world, and the game time in seconds
    Vec4 toSun{0, 1, 0, 0};  ///< a unit direction in the world
    Vec4 sunColor{0};        ///< this and the other colours are in linear light
    Vec4 skyFill{1};
    Vec4 groundFill{1};
    Vec4 fogColor{0};
    Vec4 fogRamp{0};         ///< the share of fog is distance * x + y
    Vec4 shadow{0};          ///< strength, texels across, metres to a texel, its size in uv
    Vec4 cookie{0};          ///< offset, tiles to a metre
    Vec4 grade{1, 1, 0, 0};  ///< exposure, saturation, vignette
    Vec4 pixelToClip{0};     ///< 2 over the surface's size in pixels
    /// The least and most, in the shadow map's space, of where the shadows of what moves may fall.
    /// A pass `withinShaft` draws only the triangles that reach into it.
    Vec4 shaftLow{0};
    Vec4 shaftHigh{0};
};

/// Draws items into whatever surface is being drawn.
class MeshPainter {
public:
    static constexpr int ShadowUnit = 8;
    static constexpr int CookieUnit = 9;

    struct Pass {
        bool depthOnly = false;
        bool overwritesDepth = false;
        bool hasShadows = false;
        bool hasCookie = false;
        /// Leaves out the triangles that lie wholly outside the view's shaft. Only where
        /// `CullsByDistance`.
        bool withinShaft = false;
    };

    MeshPainter();

    /// Whether the driver draws on the CPU.
    bool IsSoftware() const { return _isSoftware; }
    void SetView(const ViewUniforms& view);
    void Paint(std::span<const DrawItem> items, const Pass& pass);

private:
    void Submit(const DrawItem& item);
    void ShareWork(const DrawItem& submitted);

    GpuObject _layout{GpuObject::Kind::VertexArray};
    GpuObject _instances{GpuObject::Kind::Buffer};
    GpuObject _view{GpuObject::Kind::Buffer};
    bool _isSoftware = false;
    size_t _waitingTriangles = 0;
};

}  // namespace Velmora
