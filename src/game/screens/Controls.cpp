/*
 * Small helpers that let screens change optional parts without null checks of their own.
 */
#include "game/screens/Controls.h"

namespace Velmora::Recording::UI {

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const Component* component, bool shown) {
    if (component) component->Object().SetActive(shown);
}

bool IsShown(const SceneObject* object) {
    return object && object->ActiveSelf();
}

void SetText(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetSprite(Image* image, const std::shared_ptr<Sprite>& sprite) {
    // A missing sprite leaves the current one in place.
    if (image && sprite) image->sprite = sprite;
}

void SetPresent(CanvasGroup* group, bool present) {
    if (!group) return;
    group->alpha = present ? 1 : 0;
    // Alpha alone would leave an invisible group that still takes touches.
    group->interactable = group->blocksRaycasts = present;
}

Image* ImageOf(const Button* button) {
    if (!button) return nullptr;
    // The cast gives null for a missing target as well as for another kind of graphic, so both
    // fall back.
    auto* target = dynamic_cast<Image*>(button->targetGraphic.Get());
    return target ? target : button->Object().Get<Image>();
}

}  // namespace Velmora::Recording::UI
