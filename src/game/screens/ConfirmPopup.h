#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Velmora::Recording::UI {

/// A yes-or-no question, shown by activating its own object.
class ConfirmPopup final : public Component {
public:
    Ref<Text> label;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;

    /// An empty message leaves the label as it is.
    void Show(const std::string& message, std::function<void()> onConfirm);
    void Hide();
    void OnConfirm();

private:
    void Wire();

    std::function<void()> _onConfirm;
    bool _wired = false;
};

}  // namespace Velmora::Recording::UI
