#pragma once

#include "engine/drawing/EffectsThread.h"
#include "engine/drawing/FastPaths.h"
#include "engine/drawing/FlatPainter.h"
#include "engine/drawing/Picture.h"
#include "engine/drawing/PostEffects.h"
#include "engine/drawing/ShadowMap.h"
#include "engine/drawing/StillScene.h"

namespace Velmora {

/// Draws what a camera sees: shadows, meshes, its canvases, what is kept on top, and the effects.
class CameraPainter {
public:
    /// Takes the items, which it sorts and culls. A camera that draws on the screen has its scene
    /// drawn at `screenScale` of the screen's width and height; its effects fill the screen. With
    /// `late`, a software renderer has the screen show the last scene instead, developed while
    /// this one was set up, and develops this one for the next picture.
    void Paint(CameraRecord& camera, float screenScale = 1, bool late = false);
    /// Stops the effects thread first: it may be reading the kept scene.
    ~CameraPainter();
    /// Whether every pixel is filled on the CPU.
    bool IsSoftware() const { return _meshes.IsSoftware(); }
    /// Those that the pictures from now on may take, where every pixel is filled on the CPU.
    void Choose(const FastPaths& paths) { _paths = paths; }

private:
    /// Binds the sun's shadows and cookie, and sets the view for a scene of `size` pixels.
    MeshPainter::Pass Prepare(const CameraRecord& camera, std::span<const DrawItem> items,
                              Int2 size);
    /// Clears `scene` to `background` and draws the items into it, those that stand still from a
    /// copy of what was kept where it can.
    void PaintScene(const CameraRecord& camera, std::span<const DrawItem> items,
                    const MeshPainter::Pass& pass, Vec4 background, const Surface& scene);
    /// Draws again the still things on which what moves may cast its shadow, only where they are.
    void PaintMovingShadows(const CameraRecord& camera, std::span<const DrawItem> still,
                            const MeshPainter::Pass& pass, Int2 size);
    void PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass);
    /// Once the kept scene is no longer read, there is none.
    void ForgetKept();

    FastPaths _paths;
    MeshPainter _meshes;
    FlatPainter _flat;
    ShadowMap _shadows;
    StillScene _still;
    ViewUniforms _view;  ///< of the last `Prepare`
    std::optional<PostEffects> _screenEffects;
    /// What the screen's kept scene is developed with: its camera, without what it drew.
    std::optional<CameraRecord> _keptLens;
    /// Started for the first late picture. It reads the kept scene until `ForgetKept`.
    std::unique_ptr<EffectsThread> _effectsThread;
};

}  // namespace Velmora
