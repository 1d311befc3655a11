#pragma once

#include "engine/render/Graphics.h"
#include "engine/ui/CanvasWalk.h"

namespace Velmora {

/// Adds one graphic's quads to a layer. A quad joins the previous batch when it can.
class Painter {
public:
    Painter(FlatLayer& layer, const PlacedGraphic& placed) : _layer(layer), _placed(placed) {}

    /// The canvases in a camera's space, or for null the overlays, back to front. Valid until the
    /// next call.
    static std::span<const FlatLayer> PaintCanvases(const Camera* camera);

    const PlacedGraphic& Placed() const { return _placed; }
    /// Whether anything of that colour would show.
    bool Shows(Color color) const { return Shade(color).a > 0; }

    /// A mask leaves nothing of `area`, which is in the graphic's own space.
    bool IsCutAway(const Rect& area) const;

    /// `area` is in the graphic's own space. The graphic's tint and its groups' opacity are added.
    void Quad(const Rect& area, const Rect& uv, const std::shared_ptr<Texture>& texture,
              Color color);

private:
    Color32 Shade(Color color) const;

    FlatLayer& _layer;
    const PlacedGraphic& _placed;
};

}  // namespace Velmora
