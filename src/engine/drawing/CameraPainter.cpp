#include "engine/drawing/CameraPainter.h"

#include <GLES3/gl31.h>

#include <glm/matrix.hpp>

#include "engine/drawing/Program.h"
#include "engine/drawing/ShadowShaft.h"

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
    using Covered = ShadowShaft::Covered;
    // Where it can, the driver also leaves out the triangles that lie outside the shaft itself.
    // They are not cut where the shaft ends: a triangle set up afresh could come out a little
    // deeper than it was first drawn, and leave specks.
    MeshPainter::Pass within = pass;
    ViewUniforms view = _view;
    bool viewChanged = false;
    if (CullsByDistance()) {
        view.shaftLow = Vec4(patch->min * 0.5f + 0.5f, 0);
        view.shaftHigh = Vec4(patch->max * 0.5f + 0.5f, 0);
        _meshes.SetView(view);
        viewChanged = within.withinShaft = true;
    }

    // Each item is drawn within what the shadow may cover of it. Of a large one, only the pieces
    // that the shadow reaches are drawn.
    const Vec2 half = Vec2(size) * 0.5f;
    std::vector<DrawItem> parts;
    glEnable(GL_SCISSOR_TEST);
    for (size_t index = 0; index < still.size(); ++index) {
        const DrawItem& item = still[index];
        Covered covered;
        if (!item.receiveShadows || !shaft.Reaches(item.bounds, covered)) continue;
        parts.clear();
        if (item.range.indexCount > 6u * MeshPieces::MostTriangles) {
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
        } else {
            parts.push_back(item);
        }
        const Int2 first =
            glm::clamp(Int2(glm::floor((covered.low + 1.0f) * half)) - 2, Int2(0), size);
        const Int2 last =
            glm::clamp(Int2(glm::ceil((covered.high + 1.0f) * half)) + 2, Int2(0), size);
        if (parts.empty() || first.x >= last.x || first.y >= last.y) continue;
        // With the clouds where what is kept around it has them, which may lag those of now:
        // else a drifting cloud's edge would show the rectangle.
        if (const Vec4 cookie = _still.CookieOf(index); cookie != view.cookie) {
            view.cookie = cookie;
            _meshes.SetView(view);
            viewChanged = true;
        }
        glScissor(first.x, first.y, last.x - first.x, last.y - first.y);
        _meshes.Paint(parts, within);
    }
    glDisable(GL_SCISSOR_TEST);
    if (viewChanged) _meshes.SetView(_view);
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

void CameraPainter::Paint(CameraRecord& camera, float screenScale, bool late) {
    const Surface screen = Surface::Screen(camera.screenSize);
    const Surface& output = camera.target ? *camera.target : screen;
    const Int2 sceneSize =
        camera.target ? output.Size()
                      : glm::max(Int2(glm::round(Vec2(output.Size()) * screenScale)), Int2(1));
    // A software renderer makes this thread wait for each pass of the effects until the one
    // before it is filled. Late, the effects of the screen's scene are left to a thread of their
    // own while the next scene is set up, and shown in the next picture. A second screen camera
    // in one picture shows its own scene, which covers the first.
    late = late && _paths.effectsThread && !camera.target && camera.postProcessing &&
           _meshes.IsSoftware();
    if (late && !_effectsThread) {
        _effectsThread = EffectsThread::Start();
        late = _effectsThread != nullptr;
    }
    std::optional<PostEffects> passingEffects;
    std::optional<PostEffects>& effects = camera.target ? passingEffects : _screenEffects;
    if (!effects || effects->Scene().Size() != sceneSize ||
        effects->OutputSize() != output.Size()) {
        // The kept scene is read there until it is developed.
        if (!camera.target) ForgetKept();
        effects.emplace(sceneSize, output.Size());
    }
    // Kept in the picture just before: one kept before pictures without a screen camera, perhaps
    // of a place since left, is not shown.
    const bool developed = late && _keptLens && _keptLens->picture + 1 == camera.picture;
    if (developed) {
        _effectsThread->Develop(effects->Kept(), *_keptLens, output.Size());
        FastPathCount::Ran(&FastPathRuns::effectsThread);
    }

    std::vector<DrawItem>& items = camera.items;
    const MeshPainter::Pass pass = Prepare(camera, items, sceneSize);
    const Frustum frustum = camera.ViewFrustum();
    std::erase_if(items, [&](const DrawItem& item) { return !frustum.Touches(item.bounds); });
    SortForDrawing(items, camera.position);
    const std::vector<DrawItem> onTop =
        TakeLayers(items, camera.canvases.empty() ? 0 : camera.redrawOnTopMask);

    const Color back = camera.background;
    const float white = PostEffects::SceneWhite;
    PaintScene(camera, items, pass,
               {back.r * white, back.g * white, back.b * white, (back.r + back.g + back.b) / 3},
               effects->Scene());
    _flat.Paint(camera.canvases, output.Size(), white, sceneSize);
    PaintOnTop(onTop, pass);

    if (developed) {
        effects->Show(_effectsThread->Developed(), output);
    } else if (camera.postProcessing) {
        effects->Develop(camera, output);
    } else {
        effects->Copy(output);
    }
    if (camera.target) return;
    ForgetKept();
    if (!late) return;
    _keptLens = CameraRecord{.nearClip = camera.nearClip,
                             .farClip = camera.farClip,
                             .orthographic = camera.orthographic,
                             .postProcessing = true,
                             .picture = camera.picture,
                             .profile = camera.profile};
    effects->Keep();
}

CameraPainter::~CameraPainter() {
    _effectsThread.reset();
}

void CameraPainter::ForgetKept() {
    if (_keptLens) _effectsThread->Wait();
    _keptLens.reset();
}

}  // namespace Velmora
