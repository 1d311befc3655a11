/*
 * Raises a control by adding a canvas with its own sorting order, and listens to the control's
 * button, adding one if there is none. Maintain can be called on every frame: it does the work
 * again only when the control, the generation or the canvas calls for it. Restore removes just
 * what was added here.
 */
#include "game/tutorial/Highlighter.h"

namespace Velmora::Tutorial {

Highlighter::Highlighter(int sortingOrder, std::function<void()> onClick,
                         std::function<int()> getGeneration)
    : _order(sortingOrder),
      _onClick(std::move(onClick)),
      _getGeneration(std::move(getGeneration)) {}

void Highlighter::Maintain(SceneObject* want) {
    // The same control is lit again for a new generation, because its listener holds the old
    // number and would ignore presses.
    if (want != _lit || (want && _generation != _getGeneration())) {
        Restore();
        Elevate(want);
    } else if (_lit && !_canvas && !_lit->Get<Canvas>()) {
        Elevate(_lit);
    }
    if (_canvas) {
        _canvas->overrideSorting = true;
        _canvas->sortingOrder = _order;
    }
}

void Highlighter::Elevate(SceneObject* go) {
    _lit = go;
    if (!go) return;
    _generation = _getGeneration();
    if (!go->Get<Canvas>()) {
        _canvas = go->Add<Canvas>();
        if (!_ray) _ray = go->Add<GraphicRaycaster>();
    }

    // Maintain can come here without Restore, and a listener left behind would make one press
    // count twice.
    StopListening();
    _button = go->GetInChildren<Button>(Inactive::Include);
    if (!_button) {
        _button = go->Add<Button>();
        _button->transition = Selectable::Transition::None;
        _addedButton = true;
    }
    _buttonClick = _button->onClick.Add(*this, [this, generation = _generation] {
        if (generation == _getGeneration()) _onClick();
    });
}

void Highlighter::Restore() {
    StopListening();
    if (std::exchange(_addedButton, false)) DestroyTemporary(_button);
    // Taken down in the reverse of the order in which Elevate adds them.
    DestroyTemporary(std::exchange(_ray, nullptr));
    DestroyTemporary(std::exchange(_canvas, nullptr));
    _button = nullptr;
    _lit = nullptr;
}

void Highlighter::StopListening() {
    if (_button) _button->onClick.Remove(_buttonClick);
    _buttonClick = 0;
}

// Destroying takes a component out of play at once, in a preview as in the game.
void Highlighter::DestroyTemporary(Component* component) {
    if (component) component->Destroy();
}

}  // namespace Velmora::Tutorial
