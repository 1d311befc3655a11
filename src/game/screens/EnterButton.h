#pragma once

#include "game/screens/ConfirmPopup.h"

namespace Velmora::Recording::UI {

/// Makes the button on its object go from the overview to the close-up.
class EnterButton final : public Component {
public:
    bool startRecording = false;  ///< the current chapter, while the camera is still moving in
    /// Asked before recording over a take. Without it, a recorded chapter is only entered.
    Ref<ConfirmPopup> overwritePopup;
    std::string overwriteMessage =
        "This section is already recorded.\nRecord again and overwrite it?";

    void OnClick();
    void Enter(bool record, bool overwrite);

private:
    void Awake() override;
};

}  // namespace Velmora::Recording::UI
