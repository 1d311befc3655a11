#pragma once

#include <array>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Affine.h"

namespace Velmora {

/// Places its object in the parent's rectangle. The anchors are fractions of that rectangle; the
/// pivot, a fraction of this one, is the object's origin. Every change takes effect at once, for
/// this and everything below it, awake or not.
class UiRect final : public Component {
public:
    /// Draws it, and what is below it, larger or smaller about its centre. Nothing moves.
    float drawScale = 1;  ///< a factor

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    /// The pivot's offset from its place between the anchors.
    Vec2 AnchoredPosition() const;
    /// The size beyond what the anchors span.
    Vec2 SizeDelta() const { return _sizeDelta; }

    // Each returns this, so that a placement reads as one statement.
    UiRect& SetAnchors(Vec2 min, Vec2 max);
    UiRect& SetAnchor(Vec2 both) { return SetAnchors(both, both); }
    UiRect& SetPivot(Vec2 pivot);
    UiRect& SetAnchoredPosition(Vec2 position);
    UiRect& SetSizeDelta(Vec2 size);
    /// The corners' offsets from their anchors.
    UiRect& SetOffsets(Vec2 min, Vec2 max);
    /// Fills the parent, `inset` short of every edge.
    UiRect& Stretch(float inset = 0);
    /// Whatever the anchors span.
    UiRect& SetSize(Vec2 size);

    /// In the object's own space.
    Rect LocalRect() const { return {-_pivot * _size, (1.0f - _pivot) * _size}; }
    Vec2 Size() const { return _size; }
    /// Bottom left, top left, top right, bottom right. An overlay's world is screen pixels.
    std::array<Vec3, 4> WorldCorners() const;
    /// Around its corners, in screen pixels.
    Rect ScreenRect() const;
    /// Where a screen point falls in the object's own space; nothing when it has no area.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;

private:
    void OnAttached() override { Place(); }

    Rect ParentRect() const;
    Affine ToScreen() const;
    UiRect& Place();

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100};
    /// The pivot's place between the anchors. The offset from it lives in the object's position.
    Vec2 _reference{0};
    Vec2 _size{0};
    Rect _placed;  ///< what the children were last placed in
};

/// A new child of `parent`, 100 units square at its centre.
UiRect& AddRect(SceneObject& parent, std::string name);

}  // namespace Velmora
