#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedText.h"

// The look that every screen shares. Sizes are units of the 1920 x 1080 canvas. `anchor` is a point
// of the parent and `at` is where the widget's centre lies from it, with y upward.
namespace Velmora::App {

using Game::Localize;
using Game::Phrase;

namespace Palette {
inline constexpr Color Paper = Color::Hex(0xFFF8EC);
inline constexpr Color Sand = Color::Hex(0xF3E6CF);  ///< a field or a quiet button on paper
inline constexpr Color Ink = Color::Hex(0x3B3A4A);
inline constexpr Color FaintInk = Color::Hex(0x8A8594);
inline constexpr Color Coral = Color::Hex(0xF2685C);
inline constexpr Color Sun = Color::Hex(0xFFD633);
inline constexpr Color Green = Color::Hex(0x5BA84F);
inline constexpr Color Blue = Color::Hex(0x4FA8D8);
inline constexpr Color Pink = Color::Hex(0xE87FB0);
inline constexpr Color Scrim = Color::Hex(0x3A2450, 0.46f);
}  // namespace Palette

/// Canvas sorting orders.
namespace Order {
inline constexpr int Arrows = 15;
inline constexpr int RecordingScreen = 20;
inline constexpr int SongSelector = 30;
inline constexpr int Dialogs = 40;
inline constexpr int Tutorial = 200;
/// Above the tutorial's pages, which would hide for minutes what the player needs to know.
inline constexpr int Notices = 210;
}  // namespace Order

inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

/// The height of a button, and the distance of a corner button's centre from the screen's edges.
inline constexpr float ButtonSize = 92;
inline constexpr float CornerInset = 94;
/// Of the corners of the sprite "rounded", as it is drawn.
inline constexpr float RoundedRadius = 48;
/// As a `size`: fills the parent.
inline constexpr Vec2 Fill{0, 0};

/// A root overlay canvas that takes presses.
SceneObject& ScreenCanvas(Scene& scene, std::string name, int sortingOrder);

struct BoxLook {
    Vec2 anchor = Center;
    Vec2 at{0};
    Vec2 size = Fill;
};
/// An empty rectangle.
SceneObject& Box(SceneObject& parent, std::string name, const BoxLook& look = {});

struct PictureLook {
    std::string_view sprite;  ///< a plain rectangle when empty
    Vec2 anchor = Center;
    Vec2 at{0};
    Vec2 size = Fill;
    Color color = Colors::White;
};
/// Keeps its shape, and lets presses through.
Image& Picture(SceneObject& parent, std::string name, const PictureLook& look);

struct PanelLook {
    Vec2 anchor = Center;
    Vec2 at{0};
    Vec2 size = Fill;
    Color color = Palette::Paper;
    float radius = 40;  ///< of the corners
};
/// A flat rounded rectangle that lets presses through.
Image& Rounded(SceneObject& parent, std::string name, const PanelLook& look = {});
/// Only the edge of one, a quarter of its radius thick.
Image& Outline(SceneObject& parent, std::string name, const PanelLook& look = {});
/// Rounded paper ("Face") over a soft shadow. It stops presses.
SceneObject& Panel(SceneObject& parent, std::string name, const PanelLook& look = {});

struct LabelLook {
    Phrase text;  ///< "As it stands", or {"ui.key", "English"}
    Vec2 anchor = Center;
    Vec2 at{0};
    Vec2 size = Fill;
    float fontSize = 38;
    Color color = Palette::Ink;
    Vec2 align = Center;  ///< where the text sits in its rectangle: (0, 0) is bottom left
    bool wrap = false;    ///< breaks into lines, else keeps to one
    FontWeight weight = FontWeight::Bold;
};
/// What does not fit shrinks a little, and then ends in an ellipsis.
Text& Label(SceneObject& parent, std::string name, const LabelLook& look);

/// Makes a button of anything with an image called "Face".
Button& MakePressable(SceneObject& object);

struct RoundButtonLook {
    /// A white sprite: "play", "pause", "record", "stop", "retry", "previous", "next", "menu",
    /// "plus", "import", "share", "trash", "close", "check", "music", "help", "harmonica".
    std::string_view icon;
    Vec2 anchor = Center;
    Vec2 at{0};
    float size = ButtonSize;  ///< across
    Color color = Palette::Paper;
    Color iconColor = Palette::Ink;  ///< tints the white icon
};
Button& RoundButton(SceneObject& parent, std::string name, const RoundButtonLook& look);
Image& IconOf(const Button& button);

/// Coral for what a dialog is for, sand for its other choices, paper out on the stage.
enum class Tone { Primary, Quiet, Paper };

struct PillButtonLook {
    Phrase text;
    std::string_view icon;  ///< optional, at the left end
    Vec2 anchor = Center;
    Vec2 at{0};
    Vec2 size{300, ButtonSize};
    Tone tone = Tone::Primary;
};
Button& PillButton(SceneObject& parent, std::string name, const PillButtonLook& look);
Text& LabelOf(const Button& button);

struct DialogParts {
    SceneObject& root;   ///< inactive: activate it to show the dialog
    SceneObject& panel;  ///< what goes in the dialog goes here
};
/// A panel that pops up over a scrim, which keeps presses from everything behind it.
DialogParts Dialog(SceneObject& canvas, std::string name, Vec2 size, Vec2 at = Vec2(0));

/// A round emblem on the top edge of a dialog's panel. It reaches 68 units into it.
void Badge(SceneObject& panel, std::string_view icon, Color color);

struct ChoiceParts {
    Button& cancel;
    Button& confirm;
};
/// "Cancel" and "Confirm", side by side in the lowest 150 units of a dialog's panel.
ChoiceParts Choices(SceneObject& panel, Phrase confirm);

struct QuestionParts {
    SceneObject& root;  ///< inactive
    Text& message;
    Button& cancel;
    Button& confirm;
};
QuestionParts Question(SceneObject& canvas, std::string name, std::string_view icon,
                       Phrase confirm);

struct ToastLook {
    Vec2 anchor = Bottom;
    Vec2 at{0, 236};
    float maxWidth = 1300;  ///< the widest the bar grows, its text wrapping beyond
};
struct ToastParts {
    SceneObject& root;  ///< inactive
    Text& label;
};
/// A dark message bar that fits itself to its text and lets presses through.
ToastParts Toast(SceneObject& canvas, std::string name, const ToastLook& look = {});

}  // namespace Velmora::App
