#pragma once

#include <atomic>
#include <chrono>
#include <map>

#include "engine/base/Bitmap.h"
#include "engine/platform/SdlSound.h"
#include "engine/platform/WindowLoss.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Velmora {

/// The real machine: a window, the player's hands, the speakers and the data folder.
class SdlDevice final : public Device {
public:
    /// `name` titles the window and names the data folder.
    explicit SdlDevice(std::string name);
    ~SdlDevice() override;

    void SetIcon(Bitmap icon);
    /// Sleeps until something happens, or for a short while.
    void Idle();
    /// Sleeps until something happens, or until `deadline`.
    void WaitForInput(std::chrono::steady_clock::time_point deadline);
    /// Tells the player why the game cannot go on.
    static void ReportFatal(const std::string& name, const char* message);
    /// Tells the player something they should know, where there is no window to say it in.
    static void Tell(const std::string& name, const std::string& message);
    /// Before there is a device: what `DataFolder` and `LanguageTag` will answer.
    static Path DataFolderOf(const std::string& name);
    static std::optional<std::string> SystemLanguage();

    std::vector<InputEvent> Poll() override;
    ScreenInfo Screen() const override { return _screen; }
    void OpenGraphics() override { _window.MakeCurrent(true); }
    void CloseGraphics() override { _window.MakeCurrent(false); }
    /// Shows the frame just drawn, and waits until the next is due.
    void ShowFrame() override;
    /// A round trip to the window system.
    bool CanDraw() const override { return _loss.Confirm(); }
    void SetSoundCallback(SoundCallback callback) override;
    Microphone& GetMicrophone() override { return _microphone; }
    void StartTextInput(Rect field) override;
    void StopTextInput() override;
    std::string ClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    std::optional<std::string> LanguageTag() const override;
    Path DataFolder() const override;

private:
    void MeasureScreen();
    std::optional<InputEvent> Translate(const SDL_Event& event);
    std::optional<InputEvent> TranslateFinger(const SDL_TouchFingerEvent& finger);
    Vec2 ToPixels(int x, int y) const;

    std::string _name;
    WindowLoss _loss;  ///< before the window
    GlWindow _window;
    ScreenInfo _screen;
    float _pixelsPerPoint = 1;                            ///< above 1 on a dense screen
    std::atomic<double> _framePeriod = 0;                 ///< seconds, of the display
    std::chrono::steady_clock::time_point _lastShown;     ///< where the pictures are drawn
    std::map<std::pair<int64_t, int64_t>, int> _fingers;  ///< SDL's device and finger to our id
    int _nextFinger = 0;
    std::optional<SdlSoundOutput> _output;
    SdlMicrophone _microphone;
    bool _toldOfDisconnection = false;
};

}  // namespace Velmora
