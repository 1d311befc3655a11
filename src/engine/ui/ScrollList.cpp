/*
 * Stacks rows in a column and scrolls a column through a view. Dragging, the wheel and `ScrollTo`
 * set `_offset`, while `LateUpdate` measures the speed under a finger or, without one, lets the
 * content coast. `Show` then moves the content and the thumb to match.
 */
#include "engine/ui/ScrollList.h"

#include "engine/base/Time.h"

namespace Velmora {

namespace {

// Rates, per second.
constexpr float Friction = 3;
constexpr float FlickTracking = 25;

constexpr float RestingSpeed = 8;
constexpr float SpringSeconds = 0.09f;
/// The furthest that the content can be pulled past an end.
constexpr float MaxStretch = 120;

}  // namespace

void VerticalLayout::Arrange() {
    float top = padding.y, bottom = padding.y;
    for (SceneObject* child : Object().Children()) {
        // An inactive child, or one without a rectangle, takes no room.
        UiRect* row = child->ActiveSelf() ? child->Get<UiRect>() : nullptr;
        if (!row) continue;
        bottom = top + row->Size().y;
        row->SetAnchors({0, 1}, {1, 1}).SetOffsets({padding.x, -bottom}, {-padding.x, -top});
        top = bottom + spacing;
    }
    UiRect& rect = Object().GetOrAdd<UiRect>();
    // `bottom` and not `top`, so no spacing follows the last row. Rows of 40 and 30 with padding
    // 10 and spacing 5 end at 50 and 85, and the height is 95.
    rect.SetSize({rect.Size().x, bottom + padding.y});
}

float ScrollList::MaxOffset() const {
    return content ? std::max(content->Size().y - _view->Size().y, 0.0f) : 0;
}

void ScrollList::ScrollTo(float offset) {
    // `_lastOffset` jumps along, or a held finger would count the jump as speed.
    _offset = _lastOffset = Clamp(offset, 0.0f, MaxOffset());
    _velocity = 0;
    Show();
}

void ScrollList::Reveal(const UiRect& item) {
    const Rect view = _view->LocalRect(), onScreen = item.ScreenRect();
    const float below = std::max(view.min.y - HeightOf(onScreen.min), 0.0f);
    const float above = std::max(HeightOf(onScreen.max) - view.max.y, 0.0f);
    // For an item that sticks out at both ends, the top wins.
    ScrollTo(_offset + (above > 0 ? -above : below));
}

bool ScrollList::OfferDrag(const PointerEvent&) {
    // A press stops the coasting even when the drag is then declined.
    _velocity = 0;
    return MaxOffset() > 0;
}

void ScrollList::OnBeginDrag(const PointerEvent& pointer) {
    if (_finger) return;
    _finger = pointer.pointerId;
    // Measured from where the pointer was before this event's movement, so that movement is not
    // lost.
    _grip = _offset - HeightOf(pointer.position - pointer.delta);
}

void ScrollList::OnDrag(const PointerEvent& pointer) {
    if (_finger != pointer.pointerId) return;
    const float pulled = _grip + HeightOf(pointer.position);
    const float within = Clamp(pulled, 0.0f, MaxOffset());
    const float past = pulled - within;
    // Resistance grows with the pull: 240 past the end shows as 240 * 120 / 480 = 60, and
    // `MaxStretch` is approached but not passed.
    _offset = within + past * MaxStretch / (std::abs(past) + 2 * MaxStretch);
    Show();
}

void ScrollList::OnEndDrag(const PointerEvent& pointer) {
    if (_finger == pointer.pointerId) _finger.reset();
}

void ScrollList::OnWheel(float notches) {
    if (!_finger) ScrollTo(_offset - notches * wheelStep);
}

void ScrollList::LateUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0) return;
    if (_finger) {
        // Smoothed over frames, so that one uneven frame does not decide how a flick coasts.
        _velocity = Approach(_velocity, (_offset - _lastOffset) / dt, FlickTracking, dt);
    } else {
        Coast(dt);
    }
    _lastOffset = _offset;
    Show();
}

float ScrollList::HeightOf(Vec2 screenPoint) const {
    return _view->ScreenToLocal(screenPoint).value_or(Vec2(0)).y;
}

void ScrollList::Coast(float dt) {
    const float within = Clamp(_offset, 0.0f, MaxOffset());
    if (std::abs(_offset - within) > 0.1f) {
        _offset = SmoothDamp(_offset, within, _velocity, SpringSeconds, dt);
    } else {
        _velocity = Approach(_velocity, 0.0f, Friction, dt);
        if (std::abs(_velocity) < RestingSpeed) _velocity = 0;
        // Starting from `within` also takes up the last tenth of a unit that the spring leaves.
        _offset = within + _velocity * dt;
    }
    _offset = Clamp(_offset, -MaxStretch, MaxOffset() + MaxStretch);
}

void ScrollList::Show() {
    if (!content) return;
    content->SetAnchoredPosition({content->AnchoredPosition().x, _offset});
    if (!thumb) return;
    thumb->Object().SetActive(MaxOffset() > 0);
    // Anchors count from the bottom, depths from the top. With content of 1000, a view of 250 and
    // an offset of 500, the thumb spans 0.25 to 0.5.
    const auto heightAt = [&](float depth) { return 1 - Clamp01(depth / content->Size().y); };
    thumb->SetAnchors({thumb->AnchorMin().x, heightAt(_offset + _view->Size().y)},
                      {thumb->AnchorMax().x, heightAt(_offset)});
}

}  // namespace Velmora
