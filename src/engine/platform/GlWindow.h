#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Device.h"

struct SDL_Window;

namespace Velmora {

/// A variable of the process's environment and the value it is to have.
struct EnvironmentSetting {
    std::string name, value;
    bool operator==(const EnvironmentSetting&) const = default;
};

/// Where the software renderer keeps the shaders it compiled, once it is told the width of its
/// vectors: a folder for each width. It keeps them from run to run whatever width they were made
/// for, and one made for wider vectors writes past the memory set aside at a narrower width. Where
/// no such folder can be named, it keeps none. Nothing to change while the width is its own.
/// `variable` reads the environment, as `std::getenv` does.
std::optional<EnvironmentSetting> ShaderCacheOfVectorWidth(
    const std::function<const char*(const char*)>& variable);

/// Hands back to the system what was freed and is still kept for reuse (see `GlWindow`), in the
/// pools of every thread, holes between what is in use included. For a moment at which much was
/// let go of, such as the end of a change of place: what the renderer then takes again in each
/// frame is faulted in once.
void GiveBackFreedMemory();

/// Keeps one of SDL's subsystems running.
class SdlSubsystem {
public:
    explicit SdlSubsystem(uint32_t flag);
    SdlSubsystem(const SdlSubsystem&) = delete;
    ~SdlSubsystem();

    bool IsRunning() const { return _flag != 0; }
    /// Leaves it as it is: the window system it would speak to is gone.
    void Abandon() { _flag = 0; }

private:
    uint32_t _flag;
};

/// A window with an OpenGL ES 3.1 context, current on the thread that made it.
class GlWindow {
public:
    enum class Kind { OnScreen, OffScreen };

    /// Throws a `FatalError` when the system offers no such thing.
    GlWindow(const char* title, int width, int height, Kind kind);

    SDL_Window* Handle() const { return _window.get(); }
    /// Makes the context current on the calling thread, or with `false` lets go of it there.
    void MakeCurrent(bool current);
    /// Swaps it for a new one that keeps the context: off screen, a window cannot change its size.
    void Recreate(int width, int height);
    /// Lets go of the window and its context without a word to the window system, which is gone
    /// and would keep the process waiting for its answer.
    void Abandon();

private:
    void CreateWindow(const char* title, int width, int height);

    SdlSubsystem _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

}  // namespace Velmora
