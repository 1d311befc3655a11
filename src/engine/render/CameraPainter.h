#pragma once

#include "engine/render/FlatPainter.h"
#include "engine/render/Picture.h"
#include "engine/render/PostEffects.h"
#include "engine/render/ShadowMap.h"

namespace Velmora {

/// Draws what a camera sees: shadows, meshes, its canvases and what is kept on top; and for a
/// camera that draws into a texture, the effects.
class CameraPainter {
public:
    /// Into `scene`, made by `PostEffects::SceneSurface`. Takes the items, which it sorts and
    /// culls.
    void PaintScene(CameraRecord& camera, const Surface& scene);
    /// The scene and its effects, into the camera's target.
    void Paint(CameraRecord& camera);

private:
    /// Binds the sun's shadows and cookie, and sets the view for a scene of `size` pixels.
    MeshPainter::Pass Prepare(const CameraRecord& camera, std::span<const DrawItem> items,
                              Int2 size);
    void PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass);

    MeshPainter _meshes;
    FlatPainter _flat;
    ShadowMap _shadows;
};

}  // namespace Velmora
