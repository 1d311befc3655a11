#include "engine/ui/Effects.h"

#include "engine/base/Time.h"

namespace Velmora {

namespace {

/// From 0 to 1, passing it by about a tenth on the way.
float Overshoot(float t) {
    const float left = t - 1;
    return 1 + left * left * (2.7f * left + 1.7f);
}

}  // namespace

void HugText::Arrange() {
    if (!label) return;
    Object().GetOrAdd<UiRect>().SetSize(glm::max(label->TextBounds().Size() + padding, minSize));
}

Routine PopIn::Run() {
    const Ref<UiRect> rect = Object().GetOrAdd<UiRect>();
    for (const double start = Time::Now();; co_await NextFrame()) {
        const float t = Clamp01(float(Time::Now() - start) / std::max(seconds, 1e-3f));
        rect->drawScale = 1 + (fromScale - 1) * (1 - Overshoot(t));
        if (backdrop) backdrop->tint.a = SmoothStep(t);
        if (t == 1) co_return;
    }
}

}  // namespace Velmora
