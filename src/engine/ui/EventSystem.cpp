/*
 * Turns the queued input into calls on components: presses, clicks, drags, hovers, the wheel and
 * keys. ProcessInput brings the canvases up to date, then handles events in order. Each pointer
 * has a track of what it hovers, presses and may click or drag; OnPointer raycasts, updates the
 * hover, then goes on to Press, Drag or Release. Handlers that were given a start stay in the
 * track until they get the matching end, which Watch delivers early if they are disabled. Keys go
 * to the selected control first, then to navigation.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ScrollList.h"

namespace Velmora {

namespace {

using Handlers = std::vector<Ref<Component>>;

Ref<EventSystem> current;

template <class Handler>
Handlers HandlersOn(const SceneObject* object) {
    Handlers handlers;
    if (!object) return handlers;
    for (Component* component : object->GetAll<Component>()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) {
            handlers.push_back(component);
        }
    }
    return handlers;
}

/// The nearest object, from `hit` upward, that has such a handler.
template <class Handler>
SceneObject* TargetFor(SceneObject* hit) {
    while (hit && HandlersOn<Handler>(hit).empty()) hit = hit->Parent();
    return hit;
}

template <class Handler, class Event>
void Call(Component* component, void (Handler::*method)(const Event&), const Event& event) {
    if (component) Log::Guarded([&] { (dynamic_cast<Handler&>(*component).*method)(event); });
}

/// To those that are still enabled when their turn comes.
template <class Handler>
void Send(Handlers handlers, void (Handler::*method)(const PointerEvent&),
          const PointerEvent& event) {
    // The list is the function's own copy, so handlers may change the track's lists during the
    // loop.
    for (Component* handler : handlers) {
        if (handler && handler->IsActiveAndEnabled()) Call(handler, method, event);
    }
}

/// Empties `owed`, giving each the event that ends what it was doing.
template <class Handler>
void Finish(Handlers& owed, void (Handler::*method)(const PointerEvent&),
            const PointerEvent& event) {
    // Emptied before the first call, so a handler that causes another release does not get its end
    // twice. Unlike Send, this also reaches disabled components.
    for (Component* handler : std::exchange(owed, {})) Call(handler, method, event);
}

bool Holds(const Handlers& handlers, const Component* handler) {
    return std::ranges::find(handlers, handler, &Ref<Component>::Get) != handlers.end();
}

bool Remove(Handlers& handlers, const Component* handler) {
    return std::erase_if(handlers, [&](const Component* held) { return held == handler; }) > 0;
}

Selectable* ControlOn(const SceneObject* object) {
    return object ? object->Get<Selectable>() : nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    return current;
}

void EventSystem::OnEnable() {
    current = this;
}

void EventSystem::OnDisable() {
    ReleaseAll();
    SetSelected(nullptr);
    if (current != this) return;
    current = nullptr;
    for (EventSystem* other : FindAll<EventSystem>()) {
        if (other->IsActiveAndEnabled()) current = other;
    }
}

void EventSystem::SetSelected(SceneObject* object) {
    if (object == _selected) return;
    // `_selected` changes first, so during OnDeselect the system already names the new object.
    if (Selectable* old = ControlOn(std::exchange(_selected, object))) old->OnDeselect();
    if (Selectable* control = ControlOn(object)) control->OnSelect();
}

bool EventSystem::IsTyping() const {
    const Selectable* control = ControlOn(_selected);
    return control && control->TakesText();
}

void EventSystem::RaycastAll(const PointerEvent& pointer, std::vector<RaycastResult>& results) {
    results.clear();
    for (Raycaster* raycaster : FindAll<Raycaster>()) {
        if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(pointer, results);
    }
    // Compares key by key, highest first; distance is negated so that the nearer wins. Equal hits
    // keep the order they were found in.
    std::ranges::stable_sort(results, std::greater(), [](const RaycastResult& hit) {
        return std::tuple(hit.module ? hit.module->SortOrderPriority() : 0,
                          hit.module ? hit.module->RenderOrderPriority() : 0, hit.sortingOrder,
                          hit.depth, -hit.distance);
    });
}

void EventSystem::ProcessInput() {
    if (Input::Events().empty()) return;
    // Hits are tested against the rectangles, so these must be fitted and laid out first.
    Canvas::UpdateAll();
    for (const InputEvent& event : Input::Events()) {
        // A handler may have disabled this system during an earlier event.
        if (!IsActiveAndEnabled()) return;
        if (const auto* pointer = std::get_if<PointerInput>(&event)) {
            OnPointer(*pointer);
        } else if (const auto* wheel = std::get_if<WheelInput>(&event)) {
            OnWheel(wheel->notches);
        } else if (const auto* key = std::get_if<KeyInput>(&event)) {
            OnKey(*key);
        } else if (const auto* text = std::get_if<TextInput>(&event)) {
            Call(ControlOn(_selected), &Selectable::OnText, *text);
        } else if (std::holds_alternative<FocusLost>(event)) {
            ReleaseAll();
        }
    }
}

SceneObject* EventSystem::TopHit(const PointerEvent& pointer) {
    std::vector<RaycastResult> hits;
    Log::Guarded([&] { RaycastAll(pointer, hits); });
    return hits.empty() ? nullptr : hits.front().object.Get();
}

void EventSystem::OnPointer(const PointerInput& input) {
    Track& track = _tracks[input.id];
    const bool isNew = input.action == PointerAction::Down;
    track.event.pointerId = input.id;
    // A new press starts at 0, as the way from the pointer's last known place is not a movement.
    track.event.delta = isNew ? Vec2(0) : input.position - track.event.position;
    track.event.position = input.position;

    SceneObject* hit = input.cancelled ? nullptr : TopHit(track.event);
    Hover(track, hit);
    if (isNew) return Press(track, hit);
    if (track.event.delta != Vec2(0)) {
        Send(track.hovered, &IHoverHandler::OnPointerMove, track.event);
        // Runs on a release too, so a flick whose last step crosses the threshold still drags
        // before Release ends it.
        if (track.down && !input.cancelled) Drag(track);
    }
    if (input.action != PointerAction::Up) return;
    Release(track, hit);
    // The mouse goes on hovering without a button down; a finger is gone, so its hover ends and
    // its track is dropped.
    if (input.id == MousePointer) return;
    Hover(track, nullptr);
    _tracks.erase(input.id);
}

void EventSystem::Press(Track& track, SceneObject* hit) {
    // Ends what an earlier press left behind if no release came for it; without a hit it cannot
    // click.
    Release(track, nullptr);
    track.down = true;
    track.event.pressPosition = track.event.position;
    track.pressTarget = TargetFor<IPressHandler>(hit);
    track.clickTarget = TargetFor<IClickHandler>(hit);
    // Pressing elsewhere takes the selection away; pressing the selected object keeps it.
    if (track.pressTarget.Get() != _selected.Get()) SetSelected(nullptr);

    SceneObject* dragTarget = TargetFor<IDragHandler>(hit);
    for (Component* handler : HandlersOn<IDragHandler>(dragTarget)) {
        // One handler that accepts is enough; Drag then sends the drag to every enabled one on the
        // object.
        if (dynamic_cast<IDragHandler&>(*handler).OfferDrag(track.event)) {
            track.dragTarget = dragTarget;
        }
    }
    for (Component* handler : HandlersOn<IPressHandler>(track.pressTarget)) {
        // An earlier handler may have released the track or disabled this one.
        if (!track.down || !handler->IsActiveAndEnabled()) continue;
        // Recorded and watched before the call, so a handler that disables itself in OnPointerDown
        // still gets its OnPointerUp.
        track.pressed.push_back(handler);
        Watch(*handler);
        Call(handler, &IPressHandler::OnPointerDown, track.event);
    }
}

void EventSystem::Drag(Track& track) {
    const PointerEvent& event = track.event;
    if (track.dragTarget && glm::distance(event.position, event.pressPosition) >= dragThreshold) {
        SceneObject* target = std::exchange(track.dragTarget, nullptr);
        // A drag taken by another object, such as a list around a button, cancels the click and
        // ends the press early. An object that is its own drag target keeps both.
        if (target != track.clickTarget) track.clickTarget = nullptr;
        if (target != track.pressTarget) Finish(track.pressed, &IPressHandler::OnPointerUp, event);
        track.dragged = HandlersOn<IDragHandler>(target);
        for (Component* handler : track.dragged) Watch(*handler);
        Send(track.dragged, &IDragHandler::OnBeginDrag, event);
    }
    Send(track.dragged, &IDragHandler::OnDrag, event);
}

void EventSystem::Release(Track& track, SceneObject* hit) {
    track.down = false;
    track.dragTarget = nullptr;
    SceneObject* clicked = std::exchange(track.clickTarget, nullptr);
    Finish(track.pressed, &IPressHandler::OnPointerUp, track.event);
    // Looked up again from what is under the release, so sliding to another child of the same
    // control still clicks.
    if (clicked && clicked == TargetFor<IClickHandler>(hit)) {
        Send(HandlersOn<IClickHandler>(clicked), &IClickHandler::OnPointerClick, track.event);
    }
    Finish(track.dragged, &IDragHandler::OnEndDrag, track.event);
}

void EventSystem::Hover(Track& track, SceneObject* hit) {
    Handlers under;
    for (; hit; hit = hit->Parent()) {
        std::ranges::copy(HandlersOn<IHoverHandler>(hit), std::back_inserter(under));
    }
    Handlers left = std::exchange(track.hovered, under);
    // Moving between two children leaves their common parent in both lists, so it gets no exit.
    std::erase_if(left, [&](const Component* handler) { return Holds(under, handler); });
    Send(std::move(left), &IHoverHandler::OnPointerExit, track.event);
}

void EventSystem::ReleaseAll() {
    for (auto& [id, track] : _tracks) {
        Release(track, nullptr);
        Hover(track, nullptr);
    }
    // The key's release may not arrive once focus is lost, and the next Enter would then pass for
    // a repeat.
    _enterHeld = false;
}

void EventSystem::Watch(Component& handler) {
    // One callback per handler serves every track, however many pointers press it.
    if (Holds(_watched, &handler)) return;
    _watched.push_back(handler);
    handler.UntilDisabled([events = Ref(this), &handler] {
        if (!events) return;
        Remove(events->_watched, &handler);
        for (auto& [id, track] : events->_tracks) {
            if (Remove(track.pressed, &handler)) {
                // What vanished under the finger is not clicked when it comes back.
                if (!handler.Object().ActiveInHierarchy()) track.clickTarget = nullptr;
                // Called directly, because Send would skip a component that is disabled.
                Call(&handler, &IPressHandler::OnPointerUp, track.event);
            }
            if (Remove(track.dragged, &handler)) {
                Call(&handler, &IDragHandler::OnEndDrag, track.event);
            }
        }
    });
}

void EventSystem::OnWheel(float notches) {
    SceneObject* hit = TopHit({.position = Input::Mouse().position});
    for (Component* handler : HandlersOn<IWheelHandler>(TargetFor<IWheelHandler>(hit))) {
        dynamic_cast<IWheelHandler&>(*handler).OnWheel(notches);
    }
}

void EventSystem::OnKey(const KeyInput& input) {
    // Records the release as well. While Enter is held, further downs count as repeats and do
    // nothing.
    const bool repeated = input.key == Key::Enter && std::exchange(_enterHeld, input.down);
    if (!input.down || repeated) return;

    Selectable* control = ControlOn(_selected);
    if ((control && control->OnKey(input.key)) || !sendNavigationEvents) return;
    if (input.key == Key::Escape) return SetSelected(nullptr);
    if (input.key == Key::Enter) {
        if (!control || !Navigation::CanReach(*this, *control)) return;
        // Takes the same path as a pointer's click, so click handlers need nothing of their own
        // for Enter.
        Send(HandlersOn<IClickHandler>(_selected), &IClickHandler::OnPointerClick, {});
    } else if (Selectable* next = Navigation::Step(*this, control, input.key)) {
        SetSelected(&next->Object());
        if (auto* list = next->Object().GetInParent<ScrollList>()) {
            list->Reveal(*next->Object().Get<UiRect>());
        }
    }
}

}  // namespace Velmora
