#pragma once

#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

/// Keeps its rectangle behind the lit control, with a ripple spreading from it.
class Spotlight final : public Layout {
public:
    Ref<TutorialDirector> director;
    Ref<SceneObject> content;    ///< hidden while nothing is lit
    Ref<Graphic> ripple;         ///< stretched over this
    float margin = 10;           ///< around the control; negative for one with an invisible rim
    float rippleReach = 34;      ///< canvas units that a ripple spreads before it fades out
    float rippleSeconds = 1.3f;  ///< of each ripple, one after another

    void Arrange() override;

private:
    void LateUpdate() override;
};

}  // namespace Velmora::Tutorial
