/*
 * Keeps a rectangle's size and position in step with its parent's. Setters that change the
 * anchors, pivot or size delta go through Place, which works out the reference point and size and
 * passes a changed rectangle down to the children. The offset is not stored: it is the object's
 * local position less _reference.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/Canvas.h"

namespace Velmora {

Vec2 UiRect::AnchoredPosition() const {
    return Vec2(Object().LocalPosition()) - _reference;
}

UiRect& UiRect::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    return Place();
}

UiRect& UiRect::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    return Place();
}

UiRect& UiRect::SetAnchoredPosition(Vec2 position) {
    Object().SetLocalPosition({_reference + position, Object().LocalPosition().z});
    return *this;
}

UiRect& UiRect::SetSizeDelta(Vec2 size) {
    _sizeDelta = size;
    return Place();
}

UiRect& UiRect::SetOffsets(Vec2 min, Vec2 max) {
    // With a centred pivot, offsets of 10 and -10 give a size delta of -20 and a position of 10 -
    // 20 * 0.5 = 0.
    return SetSizeDelta(max - min).SetAnchoredPosition(min + (max - min) * _pivot);
}

UiRect& UiRect::Stretch(float inset) {
    return SetAnchors(Vec2(0), Vec2(1)).SetOffsets(Vec2(inset), Vec2(-inset));
}

UiRect& UiRect::SetSize(Vec2 size) {
    // The delta is fixed now: 300 in a stretched parent of 400 stores -100, and becomes 400 if the
    // parent grows to 500.
    return SetSizeDelta(size - ParentRect().Size() * (_anchorMax - _anchorMin));
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const auto [min, max] = LocalRect();
    const auto at = [&](float x, float y) { return Object().PointToWorld({x, y, 0}); };
    return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}

Rect UiRect::ScreenRect() const {
    return ToScreen().Around(LocalRect());
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPoint) const {
    return ToScreen().Unmap(screenPoint);
}

Rect UiRect::ParentRect() const {
    const UiRect* parent = Object().Parent() ? Object().Parent()->Get<UiRect>() : nullptr;
    return parent ? parent->LocalRect() : Rect{};
}

Affine UiRect::ToScreen() const {
    const Canvas* root = Canvas::RootOf(Object());
    const SceneObject* top = root ? &root->Object() : nullptr;
    Affine toRoot;
    // Outer transforms multiply from the left. The canvas's own object is left out, since
    // root->ToScreen() stands for it.
    for (const SceneObject* at = &Object(); at != top; at = at->Parent()) {
        toRoot =
            Affine::Flatten(at->LocalPosition(), at->LocalRotation(), at->LocalScale()) * toRoot;
    }
    return root ? root->ToScreen() * toRoot : toRoot;
}

UiRect& UiRect::Place() {
    const Rect parent = ParentRect();
    const Vec2 span = parent.Size() * (_anchorMax - _anchorMin);
    const Vec2 reference = parent.min + parent.Size() * _anchorMin + span * _pivot;
    if (reference != _reference) {
        // Read before _reference changes, or the offset would be measured from the new point and
        // the object would not move along.
        const Vec2 offset = AnchoredPosition();
        _reference = reference;
        SetAnchoredPosition(offset);
    }
    _size = span + _sizeDelta;

    // An unchanged rectangle ends the descent. A new pivot changes it even at the same size.
    if (std::exchange(_placed, LocalRect()) == LocalRect()) return *this;
    for (SceneObject* child : Object().Children()) {
        if (UiRect* rect = child->Get<UiRect>()) rect->Place();
    }
    return *this;
}

UiRect& AddRect(SceneObject& parent, std::string name) {
    return parent.AddChild(std::move(name)).Add<UiRect>();
}

}  // namespace Velmora
