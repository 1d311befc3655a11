#pragma once

#include <utility>

#include "engine/platform/Device.h"
#include "engine/platform/GlWindow.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A microphone that hears `voice`, and then silence, as the device's time passes.
class FakeMicrophone final : public Microphone {
public:
    std::vector<float> voice;  ///< at whatever rate it is opened with
    std::vector<std::string> devices{"Microphone"};
    RateRange rates;
    Permission permission = Permission::Unanswered;
    Permission answer = Permission::Granted;  ///< what a request turns `permission` into
    bool unplugged = false;

    int timesOpened = 0;
    bool isOpen = false;
    double secondsOpen = 0;

    Permission CurrentPermission() const override { return permission; }
    void RequestPermission() override { permission = answer; }
    std::vector<std::string> Devices() override { return devices; }
    RateRange Rates(const std::string&) override { return rates; }
    std::unique_ptr<MicrophoneCapture> Start(const std::string& device, int seconds,
                                             int rate) override;
};

/// A machine with no window, no speakers and an empty data folder, driven by the test.
class FakeDevice final : public Device {
public:
    std::optional<std::string> language = "en-US";
    std::string clipboard;
    bool clipboardWorks = true;
    bool textInputOpen = false;
    FakeMicrophone microphone;
    TempFolder folder;
    Path dataFolder = folder.Get();

    /// While set, what is played is appended to `mix`, as interleaved stereo.
    bool capturesMix = false;
    std::vector<float> mix;

    /// Arrives with the next frame.
    void Send(const InputEvent& event);
    /// Only while the graphics are open on the main thread, or not at all.
    void Resize(int width, int height);
    /// Plays that much sound, in whole blocks, and lets the microphone hear as much.
    void PassTime(double seconds);

    std::vector<InputEvent> Poll() override { return std::exchange(_events, {}); }
    ScreenInfo Screen() const override { return _screen; }
    void OpenGraphics() override;
    void CloseGraphics() override;
    void SetSoundCallback(SoundCallback callback) override;
    Microphone& GetMicrophone() override { return microphone; }
    void StartTextInput(Rect) override { textInputOpen = true; }
    void StopTextInput() override { textInputOpen = false; }
    std::string ClipboardText() override { return clipboard; }
    bool SetClipboardText(const std::string& text) override;
    std::optional<std::string> LanguageTag() const override { return language; }
    Path DataFolder() const override { return dataFolder; }

private:
    ScreenInfo _screen;
    std::optional<GlWindow> _window;
    std::vector<InputEvent> _events;
    SoundCallback _sound;
    double _framesOwed = 0;
};

}  // namespace Velmora::Testing
