/*
 * Fits root canvases to the screen or to a camera's view, and finds which canvas is the root. Fit
 * stores the pixel size and scale that Scale and ToScreen hand out, so these are as fresh as the
 * last Fit. UpdateAll is the regular way to it; attaching and enabling a root also call it.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/Painter.h"

namespace Velmora {

namespace {

Vec2 ScreenSize() {
    return (Device::Exists() ? Device::Current().Screen() : ScreenInfo{}).Size();
}

/// In metres, at `distance` in front of the camera.
float ViewHeight(const Camera& camera, float distance) {
    if (camera.orthographic) return 2 * camera.orthographicSize;
    return 2 * distance * std::tan(Radians(camera.fieldOfView) / 2);
}

}  // namespace

bool Canvas::IsRoot() const {
    return RootOf(Object()) == this;
}

float Canvas::Scale() const {
    const Canvas* root = RootOf(Object());
    return root ? root->_scale : _scale;
}

void Canvas::UpdateAll() {
    // Roots first, since layouts work on rectangles whose size may follow from theirs.
    for (Canvas* root : Roots()) root->Fit();
    for (Layout* layout : FindAll<Layout>()) {
        if (layout->IsActiveAndEnabled()) layout->Arrange();
    }
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots = FindAll<Canvas>();
    // A disabled root still counts as the root, so canvases nested in it do not take its place.
    std::erase_if(roots, [](Canvas* canvas) { return !canvas->Enabled() || !canvas->IsRoot(); });
    return roots;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* above = object.Parent() ? RootOf(*object.Parent()) : nullptr;
    return above ? above : object.Get<Canvas>();
}

Affine Canvas::ToScreen() const {
    return {{_scale, 0}, {0, _scale}, _pixels * 0.5f};
}

void Canvas::Fit() {
    const Camera* view = ViewCamera();
    _pixels = glm::max(view ? view->PixelSize() : ScreenSize(), Vec2(1));
    const Vec2 ratio = _pixels / glm::max(referenceSize, Vec2(1));
    // With the default reference, 2560 by 1080 pixels give ratios of 1.33 and 1, so the scale is 1
    // and the rectangle 2560 by 1080 units.
    _scale = std::min(ratio.x, ratio.y);

    SceneObject& object = Object();
    UiRect& rect = object.GetOrAdd<UiRect>();
    rect.SetAnchor(Vec2(0.5f)).SetPivot(Vec2(0.5f)).SetSizeDelta(_pixels / _scale);

    Pose pose{Vec3(_pixels * 0.5f, 0)};
    float worldScale = _scale;
    if (view) {
        pose = view->Object().WorldPose();
        pose.position += view->Object().Forward() * planeDistance;
        worldScale = ViewHeight(*view, planeDistance) / rect.Size().y;
    }
    if (const SceneObject* parent = object.Parent()) {
        // The parent's scale multiplies the local one set below, so it is divided out first; the
        // floor avoids dividing by zero.
        worldScale /= std::max(glm::length(parent->VectorToWorld(Axis::Up)), 1e-6f);
    }
    object.SetWorldPose(pose);
    object.SetLocalScale(Vec3(worldScale));
}

void Canvas::OnAttached() {
    Object().GetOrAdd<UiRect>();
    if (IsRoot()) Fit();
}

void Canvas::OnEnable() {
    Graphics::SetFlatSource(Painter::PaintCanvases);
    if (IsRoot()) Fit();
}

}  // namespace Velmora
