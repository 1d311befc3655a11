/*
 * Sizes and places this rectangle over the lit control at layout, and on each frame drives the
 * ripple from the clock alone.
 */
#include "game/tutorial/Spotlight.h"

#include "engine/base/Time.h"

namespace Velmora::Tutorial {

void Spotlight::LateUpdate() {
    const SceneObject* lit = director->LitControl();
    content->SetActive(lit && lit->ActiveInHierarchy());

    const float phase = float(std::fmod(Time::Now() / rippleSeconds, 1));
    // Spreads fast, then slows: at phase 0.5 left is 0.25, so a reach of 34 has grown to 25.5
    // while the alpha is 0.4.
    const float left = (1 - phase) * (1 - phase);
    ripple->GetRect().Stretch(-rippleReach * (1 - left));
    ripple->color.a = 0.8f * (1 - phase);
}

void Spotlight::Arrange() {
    const SceneObject* lit = director->LitControl();
    const UiRect* control = lit ? lit->Get<UiRect>() : nullptr;
    if (!control) return;
    Object().Get<UiRect>()->SetSize(control->Size() + 2 * margin);
    Object().SetPosition(lit->PointToWorld(Vec3(control->LocalRect().Center(), 0)));
}

}  // namespace Velmora::Tutorial
