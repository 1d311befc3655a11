#include "engine/drawing/CameraPainter.h"

#include <GLES3/gl31.h>

#include <glm/matrix.hpp>

#include "engine/drawing/Program.h"
#include "engine/drawing/ShadowShaft.h"
#include "engine/platform/GlWindow.h"

namespace Velmora {
namespace {

/// Shaders take the square for linear light, and undo it with a square root.
Vec4 AsLight(Color color, float intensity = 1) {
    const Vec3 rgb(color.r, color.g, color.b);
    return {rgb * rgb * intensity, 0};
}

void DescribeLight(const SunRecord& sun, ViewUniforms& view) {
    view.toSun = Vec4(-sun.Forward(), 0);
    view.sunColor = AsLight(sun.color, sun.intensity);
    view.skyFill = AsLight(sun.skyFill);
    view.groundFill = AsLight(sun.groundFill);
    view.cookie = Vec4(sun.cookieOffset, 1 / std::max(sun.cookieSize, 0.01f), 0);
    if (sun.fogEnd > sun.fogStart) {
        view.fogColor = AsLight(sun.fogColor);
        view.fogRamp = Vec4(1, -sun.fogStart, 0, 0) / (sun.fogEnd - sun.fogStart);
    }
}

/// Moves the items on those layers into a list of their own, keeping the order of both. A layer
/// is the bit `1 << layer` of the mask, as in a camera's culling mask.
std::vector<DrawItem> TakeLayers(std::vector<DrawItem>& items, uint32_t mask) {
    const auto tail = std::ranges::stable_partition(
        items, [&](const DrawItem& item) { return !(mask & (1u << item.layer)); });
    std::vector<DrawItem> taken(tail.begin(), tail.end());
    items.erase(tail.begin(), tail.end());
    return taken;
}

/// The scene's size in pixels: that of the camera's target, or the share of the screen's.
Int2 SceneSizeOf(const CameraRecord& camera, Int2 outputSize, float screenScale) {
    if (camera.target) return outputSize;
    return glm::max(Int2(glm::round(Vec2(outputSize) * screenScale)), Int2(1));
}

/// Leaves the items that the camera may see, in the order they are drawn, and takes out those
/// drawn again on top of its canvases.
std::vector<DrawItem> CullAndSort(CameraRecord& camera) {
    std::vector<DrawItem>& items = camera.items;
    const Frustum frustum = camera.ViewFrustum();
    std::erase_if(items, [&](const DrawItem& item) { return !frustum.Touches(item.bounds); });
    SortForDrawing(items, camera.position);
    return TakeLayers(items, camera.canvases.empty() ? 0 : camera.redrawOnTopMask);
}

/// The background as the scene holds it, at `PostEffects::SceneWhite`, with its brightness as
/// alpha.
Vec4 SceneBackground(const CameraRecord& camera) {
    const Color back = camera.background;
    const float white = PostEffects::SceneWhite;
    return {back.r * white, back.g * white, back.b * white, (back.r + back.g + back.b) / 3};
}

/// Pixels of the scene drawn again beyond each side of the rectangle that a shadow may cover: the
/// rectangle comes from the corners of boxes in clip space, and need not end where the pixels that
/// the driver fills for them end.
constexpr int CoverMargin = 2;

PixelBox PixelsOf(const ShadowShaft::Covered& covered, Int2 size) {
    const Vec2 half = Vec2(size) * 0.5f;
    return {glm::clamp(Int2(glm::floor((covered.low + 1.0f) * half)) - CoverMargin, Int2(0), size),
            glm::clamp(Int2(glm::ceil((covered.high + 1.0f) * half)) + CoverMargin, Int2(0), size)};
}

}  // namespace

MeshPainter::Pass CameraPainter::Prepare(const CameraRecord& camera,
                                         std::span<const DrawItem> items, Int2 size) {
    const VolumeProfile& profile = camera.profile;
    ViewUniforms view{
        .worldToClip = camera.projection * camera.view,
        .eyeAndTime = Vec4(camera.position, camera.time),
        .grade = {profile.exposure, profile.saturation, profile.vignette, 0},
        .pixelToClip = Vec4(2.0f / Vec2(size), 0, 0),
    };
    MeshPainter::Pass pass;
    if (const auto& sun = camera.sun) {
        DescribeLight(*sun, view);
        pass.hasShadows =
            sun->shadowStrength > 0 && std::ranges::any_of(items, &DrawItem::receiveShadows);
        pass.hasCookie = sun->cookie != nullptr;
        if (pass.hasShadows) _shadows.Update(camera, items, _meshes, view);
        if (pass.hasCookie) sun->cookie->Bind(MeshPainter::CookieUnit);
    }
    _meshes.SetView(view);
    _view = view;
    return pass;
}

void CameraPainter::PaintScene(const CameraRecord& camera, std::span<const DrawItem> items,
                               const MeshPainter::Pass& pass, Vec4 background,
                               const Surface& scene) {
    const auto clear = [&] {
        ApplyDrawState({});
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    // Copying what was kept pays only where the pixels are filled on the CPU, and only for the
    // screen, which is drawn picture after picture.
    std::vector<DrawItem> still, moving;
    const StillScene::Setting setting{
        .size = scene.Size(),
        .view = _view,
        .background = background,
        .pass = pass,
        .cookie = camera.sun ? camera.sun->cookie : nullptr,
        .stillShadows = _shadows.StillDrawings(),
    };
    if (!_meshes.IsSoftware() || !_paths.stillScene || camera.target ||
        !_still.Deal(setting, items, still, moving)) {
        scene.BeginDrawing();
        clear();
        _meshes.Paint(items, pass);
        return;
    }
    _still.Keep(
        [&](std::span<const DrawItem> kept, bool whole) {
            if (whole) clear();
            if (pass.hasShadows) _shadows.BindStill();
            _meshes.Paint(kept, pass);
            if (pass.hasShadows) _shadows.BindWhole();
        },
        scene);
    FastPathCount::Ran(&FastPathRuns::stillScene);
    if (pass.hasShadows) PaintMovingShadows(camera, still, pass, scene.Size());
    _meshes.Paint(moving, pass);
}

void CameraPainter::PaintMovingShadows(const CameraRecord& camera, std::span<const DrawItem> still,
                                       const MeshPainter::Pass& pass, Int2 size) {
    const std::optional<Bounds> patch = _shadows.MovingPatch();
    if (!patch) return;
    if (!_paths.piecesAndShaft) {
        // The plain way: all that may receive a shadow, whole.
        std::vector<DrawItem> receivers;
        std::ranges::copy_if(still, std::back_inserter(receivers), &DrawItem::receiveShadows);
        return _meshes.Paint(receivers, pass);
    }
    FastPathCount::Ran(&FastPathRuns::piecesAndShaft);
    const ShadowShaft shaft(*patch, _shadows.WorldToClip(), camera.projection * camera.view);
    ShaftView within = CullOutsideShaft(*patch, pass);

    // Each item is drawn within what the shadow may cover of it. Of a large one, only the pieces
    // that the shadow reaches are drawn.
    std::vector<DrawItem> parts;
    glEnable(GL_SCISSOR_TEST);
    for (size_t index = 0; index < still.size(); ++index) {
        const DrawItem& item = still[index];
        ShadowShaft::Covered covered;
        if (!item.receiveShadows || !shaft.Reaches(item.bounds, covered)) continue;
        PartsInShaft(item, shaft, covered, parts);
        const PixelBox box = PixelsOf(covered, size);
        if (parts.empty() || box.IsEmpty()) continue;
        TakeKeptClouds(index, within);
        glScissor(box.low.x, box.low.y, box.high.x - box.low.x, box.high.y - box.low.y);
        _meshes.Paint(parts, within.pass);
    }
    glDisable(GL_SCISSOR_TEST);
    if (within.changed) _meshes.SetView(_view);
}

CameraPainter::ShaftView CameraPainter::CullOutsideShaft(const Bounds& patch,
                                                         const MeshPainter::Pass& pass) {
    // Where it can, the driver also leaves out the triangles that lie outside the shaft itself.
    // They are not cut where the shaft ends: a triangle set up afresh could come out a little
    // deeper than it was first drawn, and leave specks.
    ShaftView within{.pass = pass, .view = _view};
    if (CullsByDistance()) {
        within.view.shaftLow = Vec4(patch.min * 0.5f + 0.5f, 0);
        within.view.shaftHigh = Vec4(patch.max * 0.5f + 0.5f, 0);
        _meshes.SetView(within.view);
        within.changed = within.pass.withinShaft = true;
    }
    return within;
}

void CameraPainter::PartsInShaft(const DrawItem& item, const ShadowShaft& shaft,
                                 ShadowShaft::Covered& covered, std::vector<DrawItem>& parts) {
    parts.clear();
    // Three indices to a triangle.
    if (item.range.indexCount <= PiecesAbove * 3 * MeshPieces::MostTriangles) {
        parts.push_back(item);
        return;
    }
    covered = {};
    const MeshPieces& pieces = _still.PiecesOf(item);
    uint32_t runEnd = 0;
    for (const MeshPieces::Piece& piece : pieces.Pieces()) {
        bool touched = false;
        for (const Mat4& instance : item.instances)
            touched = shaft.Reaches(piece.bounds.Transformed(instance), covered) || touched;
        if (!touched) continue;
        if (!parts.empty() && runEnd == piece.range.firstIndex) {
            parts.back().range.indexCount += piece.range.indexCount;
        } else {
            parts.push_back(item);
            parts.back().mesh = pieces.Mesh();
            parts.back().range = piece.range;
        }
        runEnd = piece.range.firstIndex + piece.range.indexCount;
    }
}

void CameraPainter::TakeKeptClouds(size_t index, ShaftView& within) {
    // With the clouds where what is kept around it has them, which may lag those of now: else a
    // drifting cloud's edge would show the rectangle.
    if (const Vec4 cookie = _still.CookieOf(index); cookie != within.view.cookie) {
        within.view.cookie = cookie;
        _meshes.SetView(within.view);
        within.changed = true;
    }
}

void CameraPainter::PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass) {
    // First pushing the depth away within their outlines keeps the covered scenery from cutting
    // holes in them, and leaves the rest of the depth for the depth of field.
    glDepthRangef(1, 1);
    _meshes.Paint({items.begin(), std::ranges::find_if(items, &DrawItem::IsBlended)},
                  {.depthOnly = true, .overwritesDepth = true});
    glDepthRangef(0, 1);
    _meshes.Paint(items, pass);
}

void CameraPainter::Paint(CameraRecord& camera, float screenScale, bool sharpen) {
    const Surface screen = Surface::Screen(camera.screenSize);
    const Surface& output = camera.target ? *camera.target : screen;
    const Int2 sceneSize = SceneSizeOf(camera, output.Size(), screenScale);
    std::optional<PostEffects> passingEffects;
    PostEffects& effects = EffectsFor(camera, sceneSize, output.Size(), passingEffects);
    PaintLayers(camera, sceneSize, output.Size(), effects.Scene());
    if (camera.postProcessing) {
        effects.Develop(camera, output, sharpen);
    } else {
        effects.Copy(output);
    }
}

PostEffects& CameraPainter::EffectsFor(const CameraRecord& camera, Int2 sceneSize, Int2 outputSize,
                                       std::optional<PostEffects>& passing) {
    std::optional<PostEffects>& effects = camera.target ? passing : _screenEffects;
    if (effects && effects->Scene().Size() == sceneSize && effects->OutputSize() == outputSize)
        return *effects;
    if (effects && !camera.target) {
        // A step of the scene's share: what the old size held is let go, and handed back, before
        // the new size is made, or the two are held at once, and each step leaves holes that the
        // next larger size does not fit, some 12 MB at 1280 x 720.
        effects.reset();
        _still.LetGoOfSurface();
        glFinish();
        GiveBackFreedMemory();
    }
    effects.emplace(sceneSize, outputSize);
    return *effects;
}

void CameraPainter::PaintLayers(CameraRecord& camera, Int2 sceneSize, Int2 outputSize,
                                const Surface& scene) {
    const MeshPainter::Pass pass = Prepare(camera, camera.items, sceneSize);
    const std::vector<DrawItem> onTop = CullAndSort(camera);
    PaintScene(camera, camera.items, pass, SceneBackground(camera), scene);
    _flat.Paint(camera.canvases, outputSize, PostEffects::SceneWhite, sceneSize);
    PaintOnTop(onTop, pass);
}

}  // namespace Velmora
