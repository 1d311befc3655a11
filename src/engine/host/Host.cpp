/*
 * Drives one run of a game from start-up through its frames. Input polled at the start of a frame
 * feeds the event system and then the pause and quit handling, and the pause state before and
 * after that decides how far the frame goes on through sound, world, canvases and rendering.
 */
#include "engine/host/Host.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Velmora {
namespace {

void Run(const GameSetup::Hooks& hooks) {
    for (const auto& hook : hooks) hook();
}

}  // namespace

// The device is installed before anything else, so hooks and scene builders can already reach it
// through `Device::Current`, which throws without one.
Host::Host(Device& device, const GameSetup& setup, uint64_t seed)
    : _device(device), _drawnAtReport(Graphics::DrawnFrames()) {
    Device::Install(device);
    Random::Seed(seed);
    for (const auto& scene : setup.scenes) _world.RegisterScene(scene.name, scene.build);

    Run(setup.subsystemRegistration);
    Run(setup.beforeFirstScene);
    if (!setup.scenes.empty()) _world.LoadScene(setup.scenes.front().name);
    Sound::Start();
    Run(setup.afterFirstScene);
}

Host::~Host() {
    Preferences::Flush();
}

void Host::Frame(double seconds, Drawing drawing) {
    ReportRates(seconds);
    const bool wasPaused = _paused;
    Time::Advance(seconds);
    Input::BeginFrame(_device.Poll());
    // Also on the frame of a pause, which lets go of everything that was held.
    if (EventSystem* events = EventSystem::Current()) {
        Log::Guarded([&] { events->ProcessInput(); });
    }
    HandleLifecycle();
    // Only a frame that starts and ends paused stops here. The one that brings the pause still
    // updates, without drawing, and the one that ends it runs in full.
    if (wasPaused && _paused) return;

    Sound::Update();
    _world.Update();
    Canvas::UpdateAll();
    if (drawing == Drawing::Draw && !_paused) Graphics::RenderFrame();
    Graphics::EndFrame();
    _world.EndFrame();
}

void Host::ReportRates(double seconds) {
    constexpr double ReportPeriod = 60;
    _sinceReport += seconds;
    ++_framesSinceReport;
    // Rates divide by the time that really passed, not by the period: 1830 frames over 61 seconds
    // are 30 a second.
    if (_sinceReport < ReportPeriod) return;
    const uint64_t drawn = Graphics::DrawnFrames();
    Log::Info(
        "[Host] {:.0f} game frames and {:.0f} pictures a second, the scene at {:.0f}% of the "
        "screen's width{}",
        _framesSinceReport / _sinceReport, (drawn - _drawnAtReport) / _sinceReport,
        Graphics::SceneScale() * 100, Graphics::SceneSharpened() ? ", sharpened" : "");
    _sinceReport = 0;
    _framesSinceReport = 0;
    _drawnAtReport = drawn;
}

void Host::HandleLifecycle() {
    for (const InputEvent& event : Input::Events()) {
        _quitRequested |= std::holds_alternative<QuitInput>(event);
        const auto* pause = std::get_if<PauseInput>(&event);
        // Repeated events are skipped, so world and sound hear only of changes.
        if (!pause || pause->paused == _paused) continue;
        _paused = pause->paused;
        _world.SetApplicationPaused(_paused);
        Sound::SetSuspended(_paused);
        if (_paused) Preferences::Flush();
    }
}

}  // namespace Velmora
