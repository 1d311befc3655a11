#pragma once

#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

/// Keeps its rectangle behind the lit control, with a ripple spreading from it.
class Spotlight final : public Layout {
public:
    Ref<TutorialDirector> director;
    Ref<SceneObject> content;  ///< hidden while nothing is lit
    Ref<Graphic> ripple;       ///< stretched over this
    float margin = 10;         ///< around the control; negative for one with an invisible rim
    float rippleReach = 34;
    float rippleSeconds = 1.3f;

    void Arrange() override;

private:
    void LateUpdate() override;
};

}  // namespace Velmora::Tutorial
