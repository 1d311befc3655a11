/*
 * Runs the real program on a private Xvfb server and works it from outside, through Xlib and
 * xdotool. The constructor starts the server, and programs launched later get its name in DISPLAY.
 * `FocusWindow` must find the game's window before the calls that act on it. Points and pictures
 * are in 1280 x 720 units, which `WindowFrame` relates to wherever the window is now, so a test
 * reads the same at any window size.
 */
#include "support/Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <csignal>
#include <cstring>
#include <set>

#include "engine/base/Utf8.h"

namespace Velmora::Testing {
namespace {
constexpr int Width = 1280, Height = 720;
}

Desktop::Desktop(const std::string& screen)
    : _server({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-wr", "-nolisten", "tcp"}),
      _display(nullptr, XCloseDisplay) {
    // Xvfb prints the display number and a newline once it is ready. Waiting for the newline
    // avoids reading half a number, and a server that has died ends the wait early. "99" then
    // becomes ":99".
    Eventually([&] { return _server.Output().ends_with('\n') || !_server.IsRunning(); });
    _name = ":" + std::string(Utf8::Trim(_server.Output()));
    _display.reset(XOpenDisplay(_name.c_str()));
    if (!_display) throw std::runtime_error("Xvfb did not start: " + _server.Errors());
}

void Desktop::Vanish() {
    _display.reset();  // which would end this process too
    _window = 0;
    kill(_server.Id(), SIGKILL);
    _server.Wait();
}

Path Desktop::Program() {
    return Assets::PathOf("").parent_path().parent_path() / "tolvane";
}

std::vector<std::string> Desktop::RecordingSound() const {
    return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + SoundFile().string()};
}

std::vector<float> Desktop::Sound() const {
    const std::string bytes = Files::Read(SoundFile()).value_or("");
    // Rounded down to whole stereo pairs, as the file may end in the middle of one: 20 bytes give
    // 4 samples, and the last 4 bytes are dropped.
    std::vector<float> samples(bytes.size() / (2 * sizeof(float)) * 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

size_t ColorCount(const Bitmap& picture) {
    std::set<std::array<uint8_t, 3>> colors;
    // 37 does not divide the width of 1280, so the sampled columns shift from row to row. A full
    // picture gives 24,909 samples.
    for (size_t i = 0; i < picture.pixels.size(); i += 37) {
        colors.insert({picture.pixels[i].r, picture.pixels[i].g, picture.pixels[i].b});
    }
    return colors.size();
}

std::unique_ptr<Process> Desktop::Launch(std::vector<std::string> environment,
                                         const Path& program) {
    return LaunchCommand(std::move(environment), {program.string()});
}

std::unique_ptr<Process> Desktop::LaunchCommand(std::vector<std::string> environment,
                                                std::vector<std::string> command) {
    // The defaults go in front, so that an entry of the caller's, such as SDL_AUDIODRIVER=disk,
    // comes after the one it replaces.
    environment.insert(
        environment.begin(),
        {"DISPLAY=" + _name, "XDG_DATA_HOME=" + _home.Get().string(), "SDL_VIDEODRIVER=x11",
         "SDL_AUDIODRIVER=none", "LANG=en_US.UTF-8", "LANGUAGE", "XDG_CURRENT_DESKTOP"});
    return std::make_unique<Process>(std::move(command), std::move(environment));
}

void Desktop::FocusWindow() {
    std::string id;
    const auto found = [&] {
        id = Run({"xdotool", "search", "--onlyvisible", "--name", "^Tolvane$"});
        return !id.empty();
    };
    if (!Eventually(found)) throw std::runtime_error("No window appeared.");
    // Reads the first number and stops at the line break, so the first window listed is taken.
    _window = std::stoul(id);
    XSetInputFocus(_display.get(), _window, RevertToNone, CurrentTime);
    // Waits until the server has handled the request; otherwise it could still sit in Xlib's
    // buffer while xdotool, on a connection of its own, sends keys.
    XSync(_display.get(), False);
}

std::pair<int, int> Desktop::WindowSize() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(_display.get(), _window, &attributes);
    return {attributes.width, attributes.height};
}

void Desktop::ResizeWindow(int width, int height) {
    XMoveResizeWindow(_display.get(), _window, 0, 0, unsigned(width), unsigned(height));
    XSync(_display.get(), False);
}

Desktop::Frame Desktop::WindowFrame() const {
    // Before a window is focused, the screen itself stands in at scale 1. Asking the server about
    // window 0 would be an X error, which by default ends the process.
    if (_window == 0) return {};
    Frame frame;
    unsigned long child = 0;
    XTranslateCoordinates(_display.get(), _window, DefaultRootWindow(_display.get()), 0, 0,
                          &frame.left, &frame.top, &child);
    // A window 640 pixels wide gives 0.5, one of 2560 gives 2.
    frame.scale = double(WindowSize().first) / Width;
    return frame;
}

std::pair<int, int> Desktop::ScreenPoint(Vec2 point) const {
    const Frame frame = WindowFrame();
    // The middle of the pixel of the usual size, which is the pixel itself at that size.
    const auto onScreen = [&](int at) { return FloorToInt(float((at + 0.5) * frame.scale)); };
    return {frame.left + onScreen(FloorToInt(point.x)),
            frame.top + onScreen(Height - 1 - FloorToInt(point.y))};
}

void Desktop::CloseWindow() {
    XEvent event{.xclient = {.type = ClientMessage,
                             .window = _window,
                             .message_type = XInternAtom(_display.get(), "WM_PROTOCOLS", False),
                             .format = 32}};
    // Asks the program to close its window, which leaves it to shut down in its own way, unlike
    // killing the process.
    event.xclient.data.l[0] = long(XInternAtom(_display.get(), "WM_DELETE_WINDOW", False));
    XSendEvent(_display.get(), _window, False, NoEventMask, &event);
    XSync(_display.get(), False);
}

Bitmap Desktop::Picture() const {
    return Grab(0, 0, Width, Height);
}

Bitmap Desktop::Patch(Vec2 point) const {
    // The point (100, 20) gives columns 88 to 111 and rows 688 to 711.
    return Grab(int(point.x) - PatchSide / 2, Height - int(point.y) - PatchSide / 2, PatchSide,
                PatchSide);
}

Bitmap Desktop::Grab(int left, int top, int width, int height) const {
    const Frame frame = WindowFrame();
    const auto onScreen = [&](int at) { return FloorToInt(float(at * frame.scale)); };
    // Read from the root window, so anything that covers the game is in the picture too. The size
    // is kept to at least one pixel, since X rejects an empty image.
    XImage* image =
        XGetImage(_display.get(), DefaultRootWindow(_display.get()), frame.left + onScreen(left),
                  frame.top + onScreen(top), unsigned(std::max(1, onScreen(width))),
                  unsigned(std::max(1, onScreen(height))), AllPlanes, ZPixmap);
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The middle of the screen pixels that make up this one.
            const unsigned long rgb = XGetPixel(image, FloorToInt(float((x + 0.5) * frame.scale)),
                                                FloorToInt(float((y + 0.5) * frame.scale)));
            // Takes the pixel as 0xRRGGBB, the usual layout at a depth of 24: 0xFF8000 is (255,
            // 128, 0).
            picture.At(x, y) = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
        }
    }
    XDestroyImage(image);
    return picture;
}

void Desktop::MoveMouse(Vec2 point) {
    const auto [x, y] = ScreenPoint(point);
    Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void Desktop::Click(Vec2 point) {
    MoveMouse(point);
    Run({"xdotool", "click", "1"});
}

std::unique_ptr<Process> Desktop::Copy(std::string_view text) {
    const Path file = _home.Get() / "clipboard.txt";
    Files::WriteAtomically(file, text);
    // With -quiet, xclip stays in the foreground, so the process returned is the one that owns the
    // clipboard.
    return std::make_unique<Process>(
        std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", file},
        std::vector{"DISPLAY=" + _name});
}

std::string Desktop::Run(std::vector<std::string> command) {
    Process process(std::move(command), {"DISPLAY=" + _name});
    // Returns after the command has ended, so `Click` presses where the mouse has already arrived.
    process.Wait();
    return process.Output();
}

}  // namespace Velmora::Testing
