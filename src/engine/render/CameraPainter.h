#pragma once

#include "engine/render/FlatPainter.h"
#include "engine/render/Picture.h"
#include "engine/render/PostEffects.h"
#include "engine/render/ShadowMap.h"

namespace Velmora {

/// Draws what a camera sees: shadows, meshes, its canvases, what is kept on top, and the effects.
class CameraPainter {
public:
    /// Takes the items, which it sorts and culls.
    void Paint(CameraRecord& camera);

private:
    /// Binds the sun's shadows and cookie, and sets the view.
    MeshPainter::Pass Prepare(const CameraRecord& camera, std::span<const DrawItem> items);
    void PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass);

    MeshPainter _meshes;
    FlatPainter _flat;
    ShadowMap _shadows;
    std::optional<PostEffects> _screenEffects;
};

}  // namespace Velmora
