#pragma once

#include "engine/scene/Component.h"

namespace Velmora::Tutorial {

/// Makes the button on its object open the help.
class TutorialHintButton final : public Component {
private:
    void Awake() override;
};

}  // namespace Velmora::Tutorial
