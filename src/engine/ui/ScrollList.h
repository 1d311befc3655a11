#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Velmora {

/// Stacks its active children from the top, each as wide as itself and as tall as it likes, and
/// takes their height.
class VerticalLayout final : public Layout {
public:
    float spacing = 0;  ///< canvas units between children
    Vec2 padding{0};    ///< at each side, and at the top and the bottom

    void Arrange() override;
};

/// Slides `content`, a child that hangs from its top edge, by finger and by wheel. It coasts after
/// a flick and springs back from its ends. Give its object a mask, and a graphic to be hit by.
class ScrollList final : public Component, public IDragHandler, public IWheelHandler {
public:
    Ref<UiRect> content;
    /// Spans, of its parent's height, the part of the content that shows; hidden when all does.
    Ref<UiRect> thumb;
    float wheelStep = 110;  ///< canvas units to a notch

    /// How far the content has been moved up.
    float Offset() const { return _offset; }
    float MaxOffset() const;
    void ScrollTo(float offset);
    /// Scrolls just far enough to show all of something in the content.
    void Reveal(const UiRect& item);

    bool OfferDrag(const PointerEvent&) override;
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;
    void OnWheel(float notches) override;

private:
    void OnAttached() override { _view = Object().GetOrAdd<UiRect>(); }
    void OnDisable() override { _velocity = 0; }
    void LateUpdate() override;

    float HeightOf(Vec2 screenPoint) const;
    void Coast(float dt);
    void Show();

    Ref<UiRect> _view;
    float _offset = 0;
    float _lastOffset = 0;  ///< a frame ago
    float _velocity = 0;    ///< units a second
    std::optional<int> _finger;
    float _grip = 0;  ///< the offset, less the finger's height
};

}  // namespace Velmora
