#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora {

class Button;

/// The two arrows that step through the environments. They hide while the song selector is open.
class EnvironmentSwitchUi final : public Component {
public:
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    /// Either button, or anything inside one.
    bool IsSwitchButton(const SceneObject* target) const;
    void OnPrevious();
    void OnNext();

private:
    void Awake() override;
    void Update() override;
};

}  // namespace Velmora
