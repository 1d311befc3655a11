#pragma once

struct SDL_Window;

namespace Velmora {

/// Some tools destroy a window outright in place of asking it to close. The window system then
/// reports every later use of it as an error, which would end the process at once; this turns
/// that into an ordinary request to quit. So too when the window system itself goes away.
class WindowLoss {
public:
    /// Before SDL opens the display: SDL keeps what handles errors then, and puts it back when it
    /// closes the display, after the window is gone.
    WindowLoss();
    WindowLoss(const WindowLoss&) = delete;

    /// A later call watches the later window.
    void Watch(SDL_Window* window);
    /// Whether the watched window is gone. Safe from any thread.
    bool Happened() const;
    /// Whether it went with the connection to the window system.
    bool Disconnected() const;
    /// Asks the window system whether the window is still there, and waits for the answer. Before
    /// each picture, on the thread that draws: the graphics driver takes the window's size as a
    /// picture begins, and one that is gone gives it a size that may crash it.
    bool Confirm() const;
};

}  // namespace Velmora
