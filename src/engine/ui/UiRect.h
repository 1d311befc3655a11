#pragma once

#include <array>
#include <optional>

#include "engine/scene/SceneObject.h"

namespace Velmora {

class Camera;

/// Places its object in the parent's rectangle. The anchors are fractions of that rectangle; the
/// pivot, a fraction of this one, is the object's origin. Every change takes effect at once, for
/// this and everything below it, awake or not.
class UiRect final : public Component {
public:
    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    Vec2 Pivot() const;
    /// The pivot's offset from its place between the anchors.
    Vec2 AnchoredPosition() const;
    /// The size beyond what the anchors span.
    Vec2 SizeDelta() const;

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
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// Bottom left, top left, top right, bottom right. An overlay's world is screen pixels.
    std::array<Vec3, 4> WorldCorners() const;
    /// Around its corners, in screen pixels.
    Rect ScreenRect() const;
    /// Where a screen point falls in the object's own space; nothing when it has no area.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
};

/// A new child of `parent`, 100 units square at its centre.
UiRect& AddRect(SceneObject& parent, std::string name);

}  // namespace Velmora
