/*
 * Turns presses and keyboard selection into a tint and a change of drawn size, and clicks into a
 * signal. A press sets the dip at once, Update eases it back after the last pointer lifts, and
 * ShowState draws whatever the dip and selection then are.
 */
#include "engine/ui/Button.h"

#include "engine/base/Time.h"
#include "engine/ui/Canvas.h"

namespace Velmora {

namespace {

constexpr Color PressedTint{0.87f, 0.85f, 0.83f};
constexpr Color SelectedTint{1, 0.92f, 0.6f};
/// Canvas units off the longer side, so that a wide row dips no further than a small button.
constexpr float DipUnits = 9;
constexpr float RiseSeconds = 0.12f;

}  // namespace

bool Selectable::IsInteractable() const {
    for (const SceneObject* at = &Object(); at; at = at->Parent()) {
        const CanvasGroup* group = at->Get<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return interactable;
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->Selected() == &Object();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // Counted even when not interactable, since the matching release comes regardless; two fingers
    // need two releases.
    ++_presses;
    if (IsInteractable()) _dip = 1;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _presses = std::max(_presses - 1, 0);
}

void Selectable::Update() {
    // Shown before easing, so a tap that ended before this update is still seen at full dip.
    ShowState();
    if (_presses == 0) _dip = MoveTowards(_dip, 0, Time::Delta() / RiseSeconds);
}

void Selectable::OnDisable() {
    if (IsSelected()) EventSystem::Current()->SetSelected(nullptr);
    _dip = 0;
    ShowState();
}

void Selectable::ShowState() {
    const bool selected = IsSelected();
    const bool atRest = _dip == 0 && !selected;
    // Writes once more on coming to rest, then leaves tint and scale to others, such as `PopIn`.
    if (transition == Transition::None || (std::exchange(_shownAtRest, atRest) && atRest)) return;

    if (targetGraphic) {
        targetGraphic->tint = Lerp(selected ? SelectedTint : Colors::White, PressedTint, _dip);
    }
    if (UiRect* rect = Object().Get<UiRect>()) {
        // A side of 180 is drawn at 0.95 when pressed; sides below 72 count as 72, which gives
        // 0.875.
        const float side = std::max({rect->Size().x, rect->Size().y, 8 * DipUnits});
        rect->drawScale = 1 + Lerp(selected ? DipUnits : 0, -DipUnits, _dip) / side;
    }
}

void Button::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

}  // namespace Velmora
