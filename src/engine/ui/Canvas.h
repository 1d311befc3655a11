#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace Velmora {

/// Draws the graphics below it, parents first. Adds a `UiRect` to its object; a root canvas sizes
/// and places that to fill the screen or its camera's view.
class Canvas final : public Component {
public:
    enum class Mode { Overlay, Camera };

    Mode mode = Mode::Overlay;
    Ref<Camera> camera;  ///< without one, `Mode::Camera` is an overlay
    float planeDistance = 1;
    int sortingOrder = 0;
    /// A nested canvas takes its own place in the order, and leaves the masks above it.
    bool overrideSorting = false;
    /// A root is scaled so that this just fits, and is larger along one axis at other shapes.
    Vec2 referenceSize{1920, 1080};
    float referencePixelsPerUnit = 100;

    bool IsRoot() const;
    /// Screen pixels to a canvas unit.
    float Scale() const;

    /// Fits every root canvas and runs every layout. The host does it before drawing.
    static void UpdateAll();
};

/// Fades, and switches off, everything below it. Nested groups multiply.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Cuts what is below it, and the hits on it, to its rectangle.
class RectMask final : public Component {};

}  // namespace Velmora
