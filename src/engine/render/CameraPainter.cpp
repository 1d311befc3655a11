/*
 * Draws one camera's picture from its record. The items pass through in a fixed order: the light
 * and shadows are prepared from all of them, those outside the view are dropped, the rest are
 * sorted, and the layers to be redrawn are set apart. Then the scene surface takes the meshes, the
 * canvases and the items set apart, one over the other, before it is developed or copied into the
 * output.
 */
#include "engine/render/CameraPainter.h"

#include <GLES3/gl31.h>

#include "engine/render/Program.h"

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
    // An empty or reversed range writes no fog, which also avoids dividing by zero. Distance times
    // x plus y runs from 0 at the start to 1 at the end: for 10 to 50 the ramp is 0.025 and -0.25,
    // so 30 gives 0.5.
    if (sun.fogEnd > sun.fogStart) {
        view.fogColor = AsLight(sun.fogColor);
        view.fogRamp = Vec4(1, -sun.fogStart, 0, 0) / (sun.fogEnd - sun.fogStart);
    }
}

/// Moves the items on those layers into a list of their own, keeping the order of both.
std::vector<DrawItem> TakeLayers(std::vector<DrawItem>& items, uint32_t mask) {
    // Items that stay come first; the returned tail holds those to be taken.
    const auto tail = std::ranges::stable_partition(
        items, [&](const DrawItem& item) { return !(mask & Layers::Mask(item.layer)); });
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
        // Takes the items before any are culled, since one out of sight can still throw its shadow
        // into view.
        if (pass.hasShadows) _shadows.Update(camera, items, _meshes, view);
        if (pass.hasCookie) sun->cookie->Bind(MeshPainter::CookieUnit);
    }
    _meshes.SetView(view);
    return pass;
}

void CameraPainter::PaintOnTop(std::span<const DrawItem> items, const MeshPainter::Pass& pass) {
    // First pushing the depth away within their outlines keeps the covered scenery from cutting
    // holes in them, and leaves the rest of the depth for the depth of field.
    glDepthRangef(1, 1);
    // Sorting has put the blended items last, so the range ends at the first of them and they push
    // no depth away.
    _meshes.Paint({items.begin(), std::ranges::find_if(items, &DrawItem::IsBlended)},
                  {.depthOnly = true, .overwritesDepth = true});
    // Without this everything drawn later would land at the farthest depth.
    glDepthRangef(0, 1);
    _meshes.Paint(items, pass);
}

void CameraPainter::Paint(CameraRecord& camera, float screenScale) {
    const Surface screen = Surface::Screen(camera.screenSize);
    const Surface& output = camera.target ? *camera.target : screen;
    // Only the screen is scaled: 1920 by 1080 at 0.75 gives a scene of 1440 by 810, and a tiny
    // window still keeps one pixel.
    const Int2 sceneSize =
        camera.target ? output.Size()
                      : glm::max(Int2(glm::round(Vec2(output.Size()) * screenScale)), Int2(1));
    std::optional<PostEffects> passingEffects;
    // Effects for a target last for this call; those for the screen are kept until a size changes.
    std::optional<PostEffects>& effects = camera.target ? passingEffects : _screenEffects;
    if (!effects || effects->Scene().Size() != sceneSize || effects->OutputSize() != output.Size())
        effects.emplace(sceneSize, output.Size());

    std::vector<DrawItem>& items = camera.items;
    const MeshPainter::Pass pass = Prepare(camera, items, sceneSize);
    const Frustum frustum = camera.ViewFrustum();
    std::erase_if(items, [&](const DrawItem& item) { return !frustum.Touches(item.bounds); });
    SortForDrawing(items, camera.position);
    // Without canvases nothing can cover these layers, so they stay in the ordinary pass.
    const std::vector<DrawItem> onTop =
        TakeLayers(items, camera.canvases.empty() ? 0 : camera.redrawOnTopMask);

    const Color back = camera.background;
    const float white = PostEffects::SceneWhite;
    effects->Scene().BeginDrawing();
    ApplyDrawState({});
    glClearColor(back.r * white, back.g * white, back.b * white, (back.r + back.g + back.b) / 3);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _meshes.Paint(items, pass);
    _flat.Paint(camera.canvases, output.Size(), white, sceneSize);
    PaintOnTop(onTop, pass);

    if (camera.postProcessing) {
        effects->Develop(camera, output);
    } else {
        effects->Copy(output);
    }
}

}  // namespace Velmora
