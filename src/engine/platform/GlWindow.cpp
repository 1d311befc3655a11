#include "engine/platform/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"

namespace Velmora {
namespace {

void Require(bool succeeded, std::string_view what) {
    if (!succeeded) throw FatalError(fmt::format("The game needs {}: {}", what, SDL_GetError()));
}

/// A software renderer takes and frees megabytes in every frame. Handing them back to the system
/// each time, to be faulted in again, can double what a frame costs. Up to 16 MB is kept free at
/// the top of each pool: frames took no longer with that than with 48, and less is held.
void KeepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

/// Before the driver is loaded, and once: after that the environment holds the folder already.
void KeepShadersApartByVectorWidth() {
    static const bool done = [] {
        const auto setting = ShaderCacheOfVectorWidth(std::getenv);
        if (setting) setenv(setting->name.c_str(), setting->value.c_str(), 1);
        return true;
    }();
    (void)done;
}

uint32_t PrepareVideo(GlWindow::Kind kind) {
    KeepFreedMemory();
    KeepShadersApartByVectorWidth();
    if (kind == GlWindow::Kind::OffScreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    return SDL_INIT_VIDEO;
}

/// Within the desktop's free area, keeping the shape asked for: a window wider than a small
/// screen would open with its sides out of reach.
std::pair<int, int> FitToDisplay(int width, int height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    const double scale = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
    return {int(width * scale), int(height * scale)};
}

/// Makes `context` current on the calling thread with `window`, or with `false` lets go of it.
void MakeCurrentHere(SDL_Window* window, void* context, bool current, std::string_view what) {
    Require(SDL_GL_MakeCurrent(window, current ? context : nullptr) == 0, what);
    // SDL keeps the current context in memory of the thread's own, which it frees by itself only
    // for threads that it started.
    if (!current) SDL_TLSCleanup();
}

}  // namespace

std::optional<EnvironmentSetting> ShaderCacheOfVectorWidth(
    const std::function<const char*(const char*)>& variable) {
    const auto given = [&](const char* name) -> std::string_view {
        const char* value = variable(name);
        return value ? value : "";
    };
    const std::string_view width = given("LP_NATIVE_VECTOR_WIDTH");
    if (width.empty()) return std::nullopt;
    const EnvironmentSetting none{"MESA_SHADER_CACHE_DISABLE", "true"};
    if (width.size() > 4 ||
        !std::ranges::all_of(width, [](char c) { return c >= '0' && c <= '9'; }))
        return none;
    const std::string folder = fmt::format("vector-width-{}", width);
    for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"}) {
        if (const std::string_view chosen = given(name); !chosen.empty()) {
            // As this process leaves it for those it starts.
            if (chosen.ends_with("/" + folder)) return std::nullopt;
            return EnvironmentSetting{"MESA_SHADER_CACHE_DIR",
                                      fmt::format("{}/{}", chosen, folder)};
        }
    }
    // Beside the folder the driver keeps by itself.
    std::string caches{given("XDG_CACHE_HOME")};
    if (caches.empty() && !given("HOME").empty()) caches = fmt::format("{}/.cache", given("HOME"));
    if (caches.empty()) return none;
    return EnvironmentSetting{"MESA_SHADER_CACHE_DIR",
                              fmt::format("{}/mesa_shader_cache.{}", caches, folder)};
}

void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

SdlSubsystem::SdlSubsystem(uint32_t flag) : _flag(SDL_InitSubSystem(flag) == 0 ? flag : 0) {}

SdlSubsystem::~SdlSubsystem() {
    if (IsRunning()) SDL_QuitSubSystem(_flag);
}

GlWindow::GlWindow(const char* title, int width, int height, Kind kind)
    : _video(PrepareVideo(kind)),
      _window(nullptr, SDL_DestroyWindow),
      _context(nullptr, SDL_GL_DeleteContext) {
    Require(_video.IsRunning(), "a display");
    // With no display SDL falls back to drawing where nobody can see it.
    if (kind == Kind::OnScreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
        SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        throw FatalError("The game needs a display, and none was found.");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (kind == Kind::OnScreen) std::tie(width, height) = FitToDisplay(width, height);
    CreateWindow(title, width, height);
    _context.reset(SDL_GL_CreateContext(Handle()));
    Require(_context != nullptr, "OpenGL ES 3.1");
}

void GlWindow::MakeCurrent(bool current) {
    MakeCurrentHere(Handle(), _context.get(), current, "OpenGL ES 3.1");
}

void GlWindow::Abandon() {
    // Left to the end of the process, which frees them.
    (void)_context.release();
    (void)_window.release();
    _video.Abandon();
}

void GlWindow::Recreate(int width, int height) {
    const auto old = std::move(_window);
    CreateWindow(SDL_GetWindowTitle(old.get()), width, height);
    Require(SDL_GL_MakeCurrent(Handle(), _context.get()) == 0, "OpenGL ES 3.1");
}

void GlWindow::CreateWindow(const char* title, int width, int height) {
    _window.reset(
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    Require(_window != nullptr, "a window with OpenGL ES 3.1");
}

}  // namespace Velmora
