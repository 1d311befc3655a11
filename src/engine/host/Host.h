#pragma once

#include "engine/platform/Device.h"
#include "engine/scene/World.h"

namespace Velmora {

/// What a game is made of: its scenes, and the hooks that run around the loading of the first.
struct GameSetup {
    struct SceneEntry {
        std::string name;
        World::SceneBuilder build;
    };
    using Hooks = std::vector<std::function<void()>>;

    Hooks subsystemRegistration;
    Hooks beforeFirstScene;
    std::vector<SceneEntry> scenes;  ///< the first is loaded at start-up
    Hooks afterFirstScene;
};

/// One run of a game on a device: start-up, then frames, as its owner supplies the time.
class Host {
public:
    enum class Drawing { Skip, Draw };

    Host(Device& device, const GameSetup& setup, uint64_t seed);
    ~Host();

    /// Runs the frame that begins `seconds` after the last one did. While paused it only listens.
    void Frame(double seconds, Drawing drawing);

    bool IsPaused() const { return _paused; }
    bool QuitRequested() const { return _quitRequested; }

private:
    /// Acts on pauses and requests to quit.
    void HandleLifecycle();
    /// Once a minute, how many game frames and pictures there have been in a second.
    void ReportRates(double seconds);

    Device& _device;
    World _world;
    bool _paused = false;
    bool _quitRequested = false;
    double _sinceReport = 0;  ///< seconds
    uint64_t _framesSinceReport = 0;
    uint64_t _drawnAtReport = 0;
};

}  // namespace Velmora
