/*
 * Turns each frame's batch of input events into state that can be asked for at any time: the
 * mouse, the touches, the held keys and the wheel. BeginFrame first clears what belonged to the
 * last frame, then hands each event to the Take overload for its type, which updates the state and
 * records the event. A release without a press is dropped on the way, so the recorded events and
 * the state agree.
 */
#include "engine/platform/Input.h"

#include <set>

#include "engine/base/PerRun.h"

namespace Velmora::Input {
namespace {

struct State {
    std::vector<InputEvent> events;
    Pointer mouse;
    std::vector<Pointer> touches;
    std::set<Key> keys;
    float wheel = 0;

    void Take(const PointerInput& input);
    void Take(const WheelInput& input);
    void Take(const KeyInput& input);
    void Take(const FocusLost& input);
    // Text, pause and quit events change no state and are recorded as they come; the overloads
    // above win for their own types.
    void Take(const auto& input) { events.emplace_back(input); }

    /// The pointer that `input` is about; null when there is none and it cannot begin one.
    Pointer* PointerOf(const PointerInput& input);
};
PerRun<State> state;

Pointer* State::PointerOf(const PointerInput& input) {
    if (input.id == MousePointer) return &mouse;
    for (Pointer& touch : touches) {
        // A lifted touch is passed over, so the same id pressed again within the frame begins a
        // second entry.
        if (touch.id == input.id && touch.pressed) return &touch;
    }
    // Lifted touches take up no room. While ten are held, the Down of an eleventh is dropped, and
    // its Move and Up then find no pointer either.
    const bool room = std::ranges::count_if(touches, &Pointer::pressed) < MaxTouches;
    if (input.action != PointerAction::Down || !room) return nullptr;
    return &touches.emplace_back(Pointer{.id = input.id, .position = input.position});
}

void State::Take(const PointerInput& input) {
    Pointer* pointer = PointerOf(input);
    if (!pointer) return;
    const bool down = input.action == PointerAction::Down;
    const bool up = input.action == PointerAction::Up;
    if ((down && pointer->pressed) || (up && !pointer->pressed)) return;

    // How far the mouse came before the press is no part of the drag that follows.
    pointer->delta = down ? Vec2(0) : pointer->delta + input.position - pointer->position;
    // Set after the delta, which needs the old position: moves from 10 to 14 and then to 15 within
    // one frame add up to 5.
    pointer->position = input.position;
    pointer->pressure = input.pressure;
    pointer->radius = input.radius;
    if (down) pointer->pressed = pointer->pressedThisFrame = true;
    if (up) pointer->pressed = false, pointer->releasedThisFrame = true;
    events.emplace_back(input);
}

void State::Take(const WheelInput& input) {
    wheel += input.notches;
    events.emplace_back(input);
}

void State::Take(const KeyInput& input) {
    if (input.down) {
        keys.insert(input.key);
    } else if (!keys.erase(input.key)) {
        return;
    }
    events.emplace_back(input);
}

void State::Take(const FocusLost& input) {
    std::vector<Pointer> pointers = touches;
    pointers.push_back(mouse);
    for (const Pointer& pointer : pointers) {
        Take(PointerInput{.id = pointer.id,
                          .action = PointerAction::Up,
                          .position = pointer.position,
                          .cancelled = true});
    }
    // Walks a copy, since each release erases its key from the set.
    for (const Key key : std::set(keys)) Take(KeyInput{key, false});
    events.emplace_back(input);
}

void Settle(Pointer& pointer) {
    pointer.delta = Vec2(0);
    pointer.pressedThisFrame = pointer.releasedThisFrame = false;
}

}  // namespace

const std::vector<InputEvent>& Events() {
    return state->events;
}

const Pointer& Mouse() {
    return state->mouse;
}

const std::vector<Pointer>& Touches() {
    return state->touches;
}

bool AnyPointerPressed() {
    return state->mouse.pressed || std::ranges::any_of(state->touches, &Pointer::pressed);
}

float Wheel() {
    return state->wheel;
}

bool IsDown(Key key) {
    return state->keys.contains(key);
}

void BeginFrame(std::vector<InputEvent> events) {
    state->events.clear();
    state->wheel = 0;
    std::erase_if(state->touches, [](const Pointer& touch) { return !touch.pressed; });
    std::ranges::for_each(state->touches, Settle);
    Settle(state->mouse);

    for (const InputEvent& event : events) {
        const auto* pause = std::get_if<PauseInput>(&event);
        // Everything held is let go first, so the releases stand before the pause in the frame's
        // events.
        if (pause && pause->paused) state->Take(FocusLost{});
        std::visit([](const auto& input) { state->Take(input); }, event);
    }
}

}  // namespace Velmora::Input
