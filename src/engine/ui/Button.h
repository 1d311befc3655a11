#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

/// A control that can be pressed, and reached with the keyboard.
class Selectable : public Component, public IPressHandler {
public:
    enum class Transition { None, Press };

    bool interactable = true;
    Transition transition = Transition::Press;
    Ref<Graphic> targetGraphic;  ///< darkens while pressed, without its `color` changing

    /// Also asks the canvas groups above it.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
};

class Button final : public Selectable, public IClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace Velmora
