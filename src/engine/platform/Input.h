#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

// Positions are screen pixels from the bottom left corner.
namespace Velmora {

enum class Key {
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Paste
};

enum class PointerAction { Down, Move, Up };

/// The id of the mouse (or a pen), beside those of fingers, which count from 0.
inline constexpr int MousePointer = -1;

struct PointerInput {
    int id = MousePointer;
    PointerAction action = PointerAction::Move;
    Vec2 position{0};
    float pressure = 1;  ///< 0 to 1; 1 where the device does not say
    Vec2 radius{0};      ///< semi-axes of the contact in pixels; zero where the device does not say
    bool cancelled = false;  ///< an `Up` that the player did not make, so never a click
};
struct WheelInput {
    float notches = 0;  ///< positive is forward
};
struct KeyInput {
    Key key = Key::Space;
    bool down = true;  ///< a held key repeats its `down`
};
struct TextInput {
    std::string text;
    bool composing = false;  ///< the input method's unfinished text, replacing its last
};
struct FocusLost {};
struct PauseInput {
    bool paused = true;
};
struct QuitInput {};

using InputEvent =
    std::variant<PointerInput, WheelInput, KeyInput, TextInput, FocusLost, PauseInput, QuitInput>;

/// The mouse's left button or one finger, as of this frame.
struct Pointer {
    int id = MousePointer;
    Vec2 position{0};
    Vec2 delta{0};       ///< since the last frame
    float pressure = 1;  ///< 0 to 1
    Vec2 radius{0};
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

namespace Input {

inline constexpr int MaxTouches = 10;

/// This frame's events in the order they happened, for whoever must not miss a quick tap. Every
/// `Down` gets exactly one `Up`, also when focus is lost.
const std::vector<InputEvent>& Events();

const Pointer& Mouse();
/// Oldest first. A lifted finger is listed for one more frame, not pressed.
const std::vector<Pointer>& Touches();
bool AnyPointerPressed();
float Wheel();
bool IsDown(Key key);

/// Takes in a new frame's events.
void BeginFrame(std::vector<InputEvent> events);

}  // namespace Input
}  // namespace Velmora
