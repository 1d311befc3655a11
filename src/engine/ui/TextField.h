#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Velmora {

/// One line of typed text. It has the keyboard, and the system's input method, while selected.
class TextField final : public Selectable {
public:
    /// Left-aligned, and stretched over a masked parent: it slides to keep the caret in sight.
    Ref<Text> label;
    Ref<Graphic> placeholder;  ///< shown while there is no text
    Ref<Graphic> caret;        ///< a child of the label
    Ref<Graphic> underline;    ///< a child of the label; marks what is still being composed
    int characterLimit = 0;    ///< 0 for none

    Signal<> onValueChanged;
    Signal<> onSubmit;

    /// Valid UTF-8 without control characters, and without what is still being composed.
    const std::string& Value() const { return _value; }
    void SetValue(std::string_view value);
    void Focus();

    void OnPointerDown(const PointerEvent&) override;
    void OnSelect() override;
    void OnDeselect() override;
    bool OnKey(Key key) override;
    void OnText(const TextInput& input) override;
    bool TakesText() const override { return true; }

private:
    void OnAttached() override { transition = Transition::None; }
    void LateUpdate() override { Show(); }
    void OnDisable() override;

    /// Replaces a range of bytes with as much of `text` as the limit allows.
    void Replace(size_t from, size_t to, std::string_view text);
    void MoveCaret(size_t byte);
    size_t BeforeCaret() const;
    size_t AfterCaret() const;
    void Show();
    void ShowCaret();

    std::string _value;
    std::string _composing;
    size_t _caret = 0;  ///< a byte of `_value`
    double _caretMovedAt = 0;
    bool _typing = false;
};

}  // namespace Velmora
