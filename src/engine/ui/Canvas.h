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
    Ref<Camera> camera;       ///< without one, `Mode::Camera` is an overlay
    float planeDistance = 1;  ///< metres in front of the camera, in `Mode::Camera`
    int sortingOrder = 0;
    /// A nested canvas takes its own place in the order, and leaves the masks above it.
    bool overrideSorting = false;
    /// A root is scaled so that this just fits, and is larger along one axis at other shapes.
    Vec2 referenceSize{1920, 1080};
    float referencePixelsPerUnit = 100;  ///< sprite pixels to a canvas unit

    bool IsRoot() const;
    /// Screen pixels to a canvas unit.
    float Scale() const;

    /// Fits every root canvas and runs every layout. The host does it before drawing.
    static void UpdateAll();
    /// The enabled root canvases, oldest first.
    static std::vector<Canvas*> Roots();
    /// The outermost canvas on or above `object`.
    static Canvas* RootOf(const SceneObject& object);

    // Of a root

    /// Null for an overlay.
    Camera* ViewCamera() const { return mode == Mode::Camera ? camera.Get() : nullptr; }
    /// From its own space to pixels.
    Affine ToScreen() const;
    void Fit();

private:
    void OnAttached() override;
    void OnEnable() override;

    Vec2 _pixels{0};
    float _scale = 1;
};

/// Places rectangles by rule, whenever the canvases are updated.
class Layout : public Component {
public:
    virtual void Arrange() = 0;
};

/// Fades, and switches off, everything below it. Nested groups multiply.
class CanvasGroup final : public Component {
public:
    float alpha = 1;                  ///< 0 to 1, times the groups above it
    bool ignoreParentGroups = false;  ///< its opacity is its own, whatever the groups above it
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Cuts what is below it, and the hits on it, to its rectangle.
class RectMask final : public Component {};

}  // namespace Velmora
