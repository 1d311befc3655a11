/*
 * Asks a question and runs the stored callback on confirmation, while cancelling drops it.
 */
#include "game/screens/ConfirmPopup.h"

#include "game/screens/Controls.h"

namespace Velmora::Recording::UI {

void ConfirmPopup::Wire() {
    // Show calls this each time, and a second pass would add the handlers twice.
    if (std::exchange(_wired, true)) return;
    UI::Wire(confirmButton, this, &ConfirmPopup::OnConfirm);
    UI::Wire(cancelButton, this, &ConfirmPopup::Hide);
}

void ConfirmPopup::Show(const std::string& message, std::function<void()> onConfirm) {
    Wire();
    _onConfirm = std::move(onConfirm);
    if (!message.empty()) SetText(label, message);
    Object().SetActive(true);
}

void ConfirmPopup::Hide() {
    _onConfirm = nullptr;
    Object().SetActive(false);
}

void ConfirmPopup::OnConfirm() {
    // Hide clears the member, so the callback is taken out first. Hiding before the call lets the
    // action show this popup again.
    const auto action = std::move(_onConfirm);
    Hide();
    if (action) action();
}

}  // namespace Velmora::Recording::UI
