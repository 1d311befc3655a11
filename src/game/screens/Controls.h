#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// A screen's parts are all optional: each of these skips what is missing.
namespace Velmora::Recording::UI {

void SetShown(SceneObject* object, bool shown);
/// The component's whole object.
void SetShown(const Component* component, bool shown);
bool IsShown(const SceneObject* object);

void SetText(Text* label, std::string text);
void SetSprite(Image* image, const std::shared_ptr<Sprite>& sprite);
/// Seen and touched, or neither.
void SetPresent(CanvasGroup* group, bool present);

/// Its target graphic if that is an image, else the image on its object.
Image* ImageOf(const Button* button);

template <class Owner>
void Wire(Button* button, Owner* owner, void (Owner::*method)()) {
    if (button) button->onClick.Add(*owner, [=] { (owner->*method)(); });
}

}  // namespace Velmora::Recording::UI
