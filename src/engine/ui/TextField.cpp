/*
 * Edits one line of UTF-8 text, with the caret held as a byte offset into `_value`. Edits go
 * through `Replace`, which cleans the added text, applies the limit, moves the caret and then
 * reports a change. Text still being composed stays apart in `_composing`, and `Show` merges it
 * into the label only. Being selected starts typing; being deselected or disabled ends it.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Time.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Device.h"

namespace Velmora {

namespace {

constexpr double BlinkSeconds = 1;
/// Kept free beside the caret, in canvas units.
constexpr float CaretMargin = 6;

/// Without control characters; those that separate words leave a space.
std::string OneLine(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const char32_t character = Utf8::PopFront(text);
        // Tested ahead of the control characters, which would be dropped and join two words: a
        // line break between "a" and "b" gives "a b".
        if (character == '\n' || character == '\t' || character == 0x2028 || character == 0x2029) {
            line += ' ';
        } else if (!Utf8::IsControl(character)) {
            Utf8::Append(line, character);
        }
    }
    return line;
}

}  // namespace

void TextField::SetValue(std::string_view value) {
    // Cleared first, because `Replace` shows whatever is being composed.
    _composing.clear();
    Replace(0, _value.size(), value);
}

void TextField::Focus() {
    EventSystem* events = EventSystem::Current();
    if (events && IsActiveAndEnabled() && IsInteractable()) events->SetSelected(&Object());
}

void TextField::OnPointerDown(const PointerEvent& pointer) {
    Selectable::OnPointerDown(pointer);
    Focus();
    // Placing the caret waits for `Focus`, since `OnSelect` sends it to the end. During
    // composition the label holds extra bytes, so its positions would not fit `_value`.
    if (!_typing || !label || !_composing.empty()) return;
    if (const auto local = label->GetRect().ScreenToLocal(pointer.position)) {
        MoveCaret(std::min(label->ByteAt(local->x), _value.size()));
    }
}

void TextField::OnSelect() {
    _typing = true;
    MoveCaret(_value.size());
    if (Device::Exists())
        Device::Current().StartTextInput(Object().GetOrAdd<UiRect>().ScreenRect());
}

void TextField::OnDeselect() {
    // The exchange makes a second call do nothing, as `OnDisable` may come here when typing has
    // already ended.
    if (!std::exchange(_typing, false)) return;
    if (Device::Exists()) Device::Current().StopTextInput();
    // What the player can see in the field is kept.
    Replace(_caret, _caret, std::exchange(_composing, {}));
}

void TextField::OnDisable() {
    // Unlike a plain deselection, disabling drops the unfinished composition, so this has to
    // precede `OnDeselect`.
    _composing.clear();
    Selectable::OnDisable();
    OnDeselect();
}

bool TextField::OnKey(Key key) {
    if (!_composing.empty()) return true;  // the input method's
    switch (key) {
        // With the caret at the start both offsets are 0, and nothing is erased.
        case Key::Backspace: Replace(BeforeCaret(), _caret, ""); return true;
        case Key::Delete: Replace(_caret, AfterCaret(), ""); return true;
        case Key::Left: MoveCaret(BeforeCaret()); return true;
        case Key::Right: MoveCaret(AfterCaret()); return true;
        case Key::Home: MoveCaret(0); return true;
        case Key::End: MoveCaret(_value.size()); return true;
        case Key::Paste: Replace(_caret, _caret, Device::Current().ClipboardText()); return true;
        case Key::Enter: onSubmit.Raise(); return true;
        default: return false;
    }
}

void TextField::OnText(const TextInput& input) {
    // Each input replaces the whole composition. Finished text empties it and goes into the value.
    _composing = input.composing ? OneLine(input.text) : "";
    Replace(_caret, _caret, input.composing ? "" : input.text);
}

void TextField::Replace(size_t from, size_t to, std::string_view text) {
    const std::string before = _value;
    _value.erase(from, to - from);
    std::string added = OneLine(text);
    if (characterLimit > 0) {
        // Counted in characters and after the erasure: with a limit of 10 and 8 left, a paste of 5
        // keeps 2. A value already over the limit leaves room for 0.
        const int room = std::max(characterLimit - int(Utf8::Length(_value)), 0);
        added.resize(Utf8::Prefix(added, room).size());
    }
    _value.insert(from, added);
    MoveCaret(from + added.size());
    // Raised last, so a listener finds value, caret and label in agreement.
    if (_value != before) onValueChanged.Raise();
}

void TextField::MoveCaret(size_t byte) {
    _caret = byte;
    // Restarts the blink, so the caret is lit as it moves.
    _caretMovedAt = Time::Now();
    Show();
}

size_t TextField::BeforeCaret() const {
    const std::string_view head = std::string_view(_value).substr(0, _caret);
    // Steps by whole characters: after a one-byte and a two-byte character the caret goes from 3
    // to 1. An empty head has no character to take off.
    return head.empty() ? 0 : Utf8::Prefix(head, Utf8::Length(head) - 1).size();
}

size_t TextField::AfterCaret() const {
    return _caret + Utf8::Prefix(std::string_view(_value).substr(_caret), 1).size();
}

void TextField::Show() {
    if (!label) return;
    label->text = std::string(_value).insert(_caret, _composing);
    if (placeholder) placeholder->SetEnabled(label->text.empty());
    if (underline) underline->SetEnabled(!_composing.empty());
    const bool lit = std::fmod(Time::Now() - _caretMovedAt, BlinkSeconds) < BlinkSeconds * 0.6;
    if (caret) caret->SetEnabled(_typing && lit);
    if (_typing) ShowCaret();
}

void TextField::ShowCaret() {
    UiRect& rect = label->GetRect();
    const float left = rect.LocalRect().min.x;
    const float start = label->OffsetOf(_caret) - left;
    // The caret stands behind the composed text, which the underline spans.
    const float end = label->OffsetOf(_caret + _composing.size()) - left;
    const auto place = [](UiRect& mark, float x) -> UiRect& {
        return mark.SetAnchors({0, mark.AnchorMin().y}, {0, mark.AnchorMax().y})
            .SetPivot({0, mark.Pivot().y})
            .SetAnchoredPosition({x, mark.AnchoredPosition().y});
    };
    if (caret) place(caret->GetRect(), end);
    if (underline) {
        // `end` may lie to the left of `start` in text that runs right to left.
        UiRect& line = place(underline->GetRect(), std::min(start, end));
        line.SetSizeDelta({std::abs(end - start), line.SizeDelta().y});
    }

    const float room = rect.Size().x - CaretMargin;
    const float hidden = std::max(label->TextBounds().Width() - room, 0.0f);
    // Slides the label only as far as the caret requires. With room for 200, a text of 300 and the
    // caret at 250, a slide of 0 becomes 50, and the caret sits at the right edge of that room.
    // The limit `hidden`, here 100, closes the gap that would otherwise stay at the right after a
    // deletion.
    const float slide = Clamp(-rect.AnchoredPosition().x, end - room, end);
    rect.SetAnchoredPosition({-Clamp(slide, 0.0f, hidden), rect.AnchoredPosition().y});
}

}  // namespace Velmora
