#include "engine/platform/WindowLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>

// Last: for `LockDisplay`, beside macros that would rename much of the standard library.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace Velmora {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// For the process, as the window system's error handler is; read on whichever thread talks to it.
std::atomic<XID> watched = 0;
std::atomic<Display*> display = nullptr;
std::atomic<bool> lost = false;
std::atomic<bool> disconnected = false;
ErrorHandler usual = nullptr;

/// The window vanishes between two requests, so any request about it can fail.
int OnError(Display* display, XErrorEvent* error) {
    if (error->resourceid != 0 && error->resourceid == watched) {
        lost = true;
        return 0;
    }
    return usual ? usual(display, error) : 0;
}

/// Xlib's own would end the process then and there, from whichever thread noticed, while the others
/// still draw and play: a crash, and whatever was not yet saved lost.
int OnDisconnect(Display*) {
    disconnected = true;
    lost = true;
    return 0;
}

/// Returning from this leaves the connection closed, and the process running. For the exit it
/// expected, Xlib took the display away from other threads, which would wait for it for ever once
/// they met the closed connection; and it let go of its own hold, which the call that met it is
/// about to let go of again.
void OnDisconnectExit(Display* display, void*) {
    OnDisconnect(display);
    XUnlockDisplay(display);
    LockDisplay(display);
}

int SDLCALL OnEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched) lost = true;
    return 0;
}

}  // namespace

WindowLoss::WindowLoss() {
    if (ErrorHandler previous = XSetErrorHandler(OnError); previous != OnError) usual = previous;
    XSetIOErrorHandler(OnDisconnect);
    // A request written to a window system that is gone would end the process with a broken pipe
    // before the handlers above hear of it; the write fails instead, and they do.
    std::signal(SIGPIPE, SIG_IGN);
}

void WindowLoss::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.window;
    display = info.info.x11.display;
    XSetIOErrorExitHandler(info.info.x11.display, OnDisconnectExit, nullptr);
    lost = false;
    // The destruction itself is told only to those who listen for the window system's events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_DelEventWatch(OnEvent, nullptr);
    SDL_AddEventWatch(OnEvent, nullptr);
}

bool WindowLoss::Happened() const {
    return lost;
}

bool WindowLoss::Disconnected() const {
    return disconnected;
}

bool WindowLoss::Confirm() const {
    Display* connection = display;
    if (!connection || lost) return !lost;
    XWindowAttributes attributes;
    // A failure is told to `OnError`, which notes the loss.
    if (!XGetWindowAttributes(connection, watched, &attributes)) lost = true;
    return !lost;
}

}  // namespace Velmora
