#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

/// A control that can be pressed, and reached with the keyboard.
class Selectable : public Component, public IPressHandler {
public:
    enum class Transition { None, Press };

    bool interactable = true;
    bool navigable = true;  ///< the keyboard stops at it
    /// `Press` has it dip under a finger, and stand out while the keyboard is on it.
    Transition transition = Transition::Press;
    Ref<Graphic> targetGraphic;  ///< darkens while pressed, without its `color` changing

    /// Also asks the canvas groups above it.
    bool IsInteractable() const;
    bool IsSelected() const;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    // The keyboard, while its object is selected

    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// True keeps the key from navigation.
    virtual bool OnKey(Key) { return false; }
    virtual void OnText(const TextInput&) {}
    virtual bool TakesText() const { return false; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ShowState();

    int _presses = 0;
    float _dip = 0;  ///< 1 while pressed, easing back to 0
    bool _shownAtRest = true;
};

class Button final : public Selectable, public IClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(const PointerEvent&) override { OnSubmit(); }
    /// Raises `onClick`, if it could be pressed.
    void OnSubmit();
};

}  // namespace Velmora
