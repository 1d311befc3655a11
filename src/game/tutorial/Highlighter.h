#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Velmora::Tutorial {

/// Lifts one real control above the tutorial's mask, and hears it being pressed. The control still
/// does whatever it does.
class Highlighter final : public Tracked {
public:
    /// A press calls `onClick` only while `getGeneration` gives what it gave when the control was
    /// lit: what the control does may already have turned the page.
    Highlighter(int sortingOrder, std::function<void()> onClick,
                std::function<int()> getGeneration);

    SceneObject* Lit() const { return _lit; }
    /// Keeps `want` lit, and nothing else.
    void Maintain(SceneObject* want);
    /// Leaves the lit control as it was found.
    void Restore();

private:
    void Elevate(SceneObject* go);
    void StopListening();
    static void DestroyTemporary(Component* component);

    int _order;
    std::function<void()> _onClick;
    std::function<int()> _getGeneration;
    int _buttonClick = 0;  ///< the id of our listener on `_button`
    int _generation = 0;
    Ref<SceneObject> _lit;
    Ref<Canvas> _canvas;  ///< only ever one that was added here
    Ref<GraphicRaycaster> _ray;
    Ref<Button> _button;
    bool _addedButton = false;
};

}  // namespace Velmora::Tutorial
