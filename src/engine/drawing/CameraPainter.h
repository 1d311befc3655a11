#pragma once

#include "engine/drawing/FastPaths.h"
#include "engine/drawing/FlatPainter.h"
#include "engine/drawing/Picture.h"
#include "engine/drawing/PostEffects.h"
#include "engine/drawing/ShadowMap.h"
#include "engine/drawing/ShadowShaft.h"
#include "engine/drawing/StillScene.h"

namespace Velmora {

/// Draws what a camera sees: shadows, meshes, its canvases, what is kept on top, and the effects.
class CameraPainter {
public:
    /// Takes the items, which it sorts and culls. A camera that draws on the screen has its scene
    /// drawn at `screenScale` of the screen's width and height; its effects fill the screen,
    /// sharpening the scene as they bring it up if `sharpen`.
    void Paint(CameraRecord& camera, float screenScale = 1, bool sharpen = true);
    /// Whether every pixel is filled on the CPU.
    bool IsSoftware() const { return _meshes.IsSoftware(); }
    /// Those that the pictures from now on may take, where every pixel is filled on the CPU.
    void Choose(const FastPaths& paths) { _paths = paths; }

private:
    /// The screen's effects, or `passing` for a target, made afresh for a new size.
    PostEffects& EffectsFor(const CameraRecord& camera, Int2 sceneSize, Int2 outputSize,
                            std::optional<PostEffects>& passing);
    /// The scene, the canvases in the camera's space and what is kept on top of them.
    void PaintLayers(CameraRecord& camera, Int2 sceneSize, Int2 outputSize, const Surface& scene);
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
    /// The view and pass that draw within the shaft of a moving shadow, and whether the view is
    /// no longer the picture's.
    struct ShaftView {
        MeshPainter::Pass pass;
        ViewUniforms view;
        bool changed = false;
    };
    /// Has the vertex shaders leave out the triangles outside the shaft, where the driver can.
    ShaftView CullOutsideShaft(const Bounds& patch, const MeshPainter::Pass& pass);
    /// What is drawn again of an item that the shaft reaches, and what of the scene it covers.
    void PartsInShaft(const DrawItem& item, const ShadowShaft& shaft, ShadowShaft::Covered& covered,
                      std::vector<DrawItem>& parts);
    /// Sets the clouds of the still item `index` as they are kept around it.
    void TakeKeptClouds(size_t index, ShaftView& within);
    void PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass);

    /// Within a moving shadow, an item of more triangles than this many pieces hold is drawn again
    /// piece by piece; one that two pieces would hold is drawn whole.
    static constexpr uint32_t PiecesAbove = 2;

    FastPaths _paths;
    MeshPainter _meshes;
    FlatPainter _flat;
    ShadowMap _shadows;
    StillScene _still;
    ViewUniforms _view;  ///< of the last `Prepare`
    std::optional<PostEffects> _screenEffects;
};

}  // namespace Velmora
