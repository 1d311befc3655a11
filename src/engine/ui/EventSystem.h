#pragma once

#include <map>

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"

namespace Velmora {

struct PointerEvent {
    int pointerId = MousePointer;
    Vec2 position{0};  ///< screen pixels
    Vec2 pressPosition{0};
    Vec2 delta{0};
};

// An event goes to the enabled handlers of the nearest object, from the one hit upward, that has
// any. Each pointer is followed on its own, so ten fingers can hold ten things.

/// Whoever hears a press hears its release, wherever that happens: at the latest as the handler
/// is disabled or destroyed.
class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) = 0;
    virtual void OnPointerUp(const PointerEvent&) = 0;

protected:
    ~IPressHandler() = default;
};

/// Pressed and released on the same thing, and not dragged away by something above it. Enter on a
/// selected control clicks it too.
class IClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent&) = 0;

protected:
    ~IClickHandler() = default;
};

/// Begins once a pressed pointer has moved past the drag threshold.
class IDragHandler {
public:
    /// Hears the press that may become a drag. False declines it.
    virtual bool OfferDrag(const PointerEvent&) { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

/// Heard by every object from the one under the pointer upward.
class IHoverHandler {
public:
    virtual void OnPointerMove(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(float notches) = 0;

protected:
    ~IWheelHandler() = default;
};

class Raycaster;

struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Raycaster> module;
    int sortingOrder = 0;
    int depth = 0;  ///< higher was drawn later
    int index = 0;
    float distance = 0;  ///< metres from the camera; 0 on an overlay
    Vec2 screenPosition{0};
};

/// Says what lies under a point, while enabled.
class Raycaster : public Component {
public:
    virtual void Raycast(const PointerEvent& pointer, std::vector<RaycastResult>& results) = 0;
    /// Higher outranks everything in the results themselves.
    virtual int SortOrderPriority() const { return 0; }
    virtual int RenderOrderPriority() const { return 0; }
};

/// Lets the graphics of the canvas on its object be hit.
class GraphicRaycaster final : public Raycaster {
public:
    /// Its hits rank by sorting order among those of overlays, even while a camera draws it.
    bool ranksAsOverlay = false;

    void Raycast(const PointerEvent& pointer, std::vector<RaycastResult>& results) override;
    /// An overlay lies over whatever a camera draws.
    int SortOrderPriority() const override;
};

/// Turns the frame's input into pointer events, typing and keyboard navigation.
class EventSystem final : public Component {
public:
    float dragThreshold = 10;  ///< pixels
    /// Arrows and tab move the selection and enter presses it. Space never does.
    bool sendNavigationEvents = true;

    static EventSystem* Current();

    SceneObject* Selected() const { return _selected; }
    void SetSelected(SceneObject* object);
    /// The keys belong to a text field.
    bool IsTyping() const;

    /// Replaces `results` with every hit, the topmost first.
    void RaycastAll(const PointerEvent& pointer, std::vector<RaycastResult>& results);

    /// The host calls it first thing in a frame.
    void ProcessInput();

private:
    using Handlers = std::vector<Ref<Component>>;

    /// One pointer, and those who are owed an event by it.
    struct Track {
        PointerEvent event;
        bool down = false;
        Handlers pressed;
        Handlers hovered;
        Handlers dragged;
        Ref<SceneObject> pressTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;  ///< until the drag begins
    };

    void OnEnable() override;
    void OnDisable() override;

    SceneObject* TopHit(const PointerEvent& pointer);
    void OnPointer(const PointerInput& input);
    void Press(Track& track, SceneObject* hit);
    void Drag(Track& track);
    /// `hit` is null for a release that must not click.
    void Release(Track& track, SceneObject* hit);
    void Hover(Track& track, SceneObject* hit);
    void ReleaseAll();
    /// Sees to it that `handler` is released if it is disabled first.
    void Watch(Component& handler);
    void OnWheel(float notches);
    void OnKey(const KeyInput& input);

    std::map<int, Track> _tracks;  ///< by pointer id
    Handlers _watched;
    Ref<SceneObject> _selected;
    bool _enterHeld = false;
};

}  // namespace Velmora
