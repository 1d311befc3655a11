/*
 * Small components that set rectangle sizes, opacities and drawn scales from a label, another
 * group or the clock, and one that frees textures.
 */
#include "engine/ui/Effects.h"

#include "engine/base/Time.h"

namespace Velmora {

namespace {

/// From 0 to 1, passing it by about a tenth on the way.
float Overshoot(float t) {
    // At 0 `left` is -1 and the result 0; the peak, about 1.1, comes near 0.58.
    const float left = t - 1;
    return 1 + left * left * (2.7f * left + 1.7f);
}

}  // namespace

void HugText::Arrange() {
    if (!label) return;
    Object().GetOrAdd<UiRect>().SetSize(glm::max(label->TextBounds().Size() + padding, minSize));
}

void FadeShare::Awake() {
    _own = Object().GetOrAdd<CanvasGroup>();
    // LateUpdate already counts the group above, which would otherwise be multiplied in twice.
    _own->ignoreParentGroups = true;
    if (const SceneObject* parent = Object().Parent()) _above = parent->GetInParent<CanvasGroup>();
}

void FadeShare::LateUpdate() {
    const float above = _above ? Clamp01(_above->alpha) : 1;
    // With `from` 0.5 and `to` 1, 0.75 above gives 0.5.
    _own->alpha = Clamp01((above - from) / std::max(to - from, 1e-3f));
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

void LetPicturesGoWhenHidden::OnDisable() {
    // The objects below may be inactive by now, and are wanted all the same.
    for (Image* image : Object().GetAllInChildren<Image>(Inactive::Include)) {
        if (image->sprite && image->sprite->texture) image->sprite->texture->LetGoOfGpuCopy();
    }
}

}  // namespace Velmora
