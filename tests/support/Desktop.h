#pragma once

#include <memory>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"
#include "support/Process.h"

struct _XDisplay;

namespace Velmora::Testing {

/// How many colours a sample of its pixels holds: a screen that something was drawn on has many.
size_t ColorCount(const Bitmap& picture);

/// A private X display, of 1280 x 720 unless said otherwise, on which the real program runs,
/// worked with a real mouse and keyboard. Pictures and points are those of a window of the usual
/// size, wherever the game's window is and whatever its size.
class Desktop {
public:
    static constexpr int PatchSide = 24;

    /// `screen` as Xvfb takes it, such as "1024x768x24".
    explicit Desktop(const std::string& screen = "1280x720x24");

    static Path Program();
    Path DataFolder() const { return _home.Get() / "Tolvane"; }
    /// Everything the game has played, as interleaved stereo.
    std::vector<float> Sound() const;
    /// Where `RecordingSound` has it written.
    Path SoundFile() const { return _home.Get() / "sound"; }
    /// As DISPLAY names it.
    const std::string& Name() const { return _name; }

    /// With no sound card unless `environment` says otherwise; see `RecordingSound`.
    std::unique_ptr<Process> Launch(std::vector<std::string> environment = {},
                                    const Path& program = Program());
    /// The same, for a command that runs the game, such as a tracer with the game's path.
    std::unique_ptr<Process> LaunchCommand(std::vector<std::string> environment,
                                           std::vector<std::string> command);
    /// The environment that makes `Sound` work.
    std::vector<std::string> RecordingSound() const;

    /// Waits for the game's window and gives it the keyboard, as a window manager would.
    void FocusWindow();
    /// As its close button does.
    void CloseWindow();
    /// The focused window's size in pixels.
    std::pair<int, int> WindowSize() const;
    /// Gives the focused window that size, at the screen's top left corner.
    void ResizeWindow(int width, int height);
    /// Where `point` is on the screen, in pixels from the top left.
    std::pair<int, int> ScreenPoint(Vec2 point) const;
    /// The screen is white until something is drawn on it.
    Bitmap Picture() const;
    /// The pixels around `point`.
    Bitmap Patch(Vec2 point) const;

    /// `point` is in the game's screen pixels.
    void MoveMouse(Vec2 point);
    void Click(Vec2 point);
    /// Runs a program on this display, such as xdotool, and returns what it printed.
    std::string Run(std::vector<std::string> command);
    /// The clipboard holds the text for as long as the process lives.
    std::unique_ptr<Process> Copy(std::string_view text);
    /// Ends the display at once, as when its server crashes. Nothing else here works after it.
    void Vanish();

private:
    /// The focused window's top left corner on the screen, and its pixels to one of the usual size.
    struct Frame {
        int left = 0, top = 0;
        double scale = 1;
    };
    Frame WindowFrame() const;
    /// Of the usual size, from the top left.
    Bitmap Grab(int left, int top, int width, int height) const;

    TempFolder _home;
    Process _server;
    std::string _name;
    std::unique_ptr<_XDisplay, int (*)(_XDisplay*)> _display;
    unsigned long _window = 0;
};

}  // namespace Velmora::Testing
