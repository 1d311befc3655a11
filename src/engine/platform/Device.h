#pragma once

#include <functional>
#include <span>

#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Microphone.h"

namespace Velmora {

struct ScreenInfo {
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    float dpi = 0;     ///< 0 when unknown

    Vec2 Size() const { return Vec2(width, height); }
};

inline constexpr int SampleRate = 48000;
inline constexpr int SoundBlockFrames = 256;

/// Fills one block of interleaved stereo. Called on the audio thread.
using SoundCallback = std::function<void(std::span<float, SoundBlockFrames * 2>)>;

/// The machine that the game runs on: SDL's in the game, a scripted one in tests.
class Device {
public:
    virtual ~Device() = default;

    /// Throws when none has been installed for this run.
    static Device& Current();
    static bool Exists();
    /// For the rest of this run, which it must outlive.
    static void Install(Device& device);

    /// What has happened since the last call.
    virtual std::vector<InputEvent> Poll() = 0;

    virtual ScreenInfo Screen() const = 0;
    /// Makes an OpenGL ES 3.1 context current on the calling thread, or throws a `FatalError`.
    /// The renderer calls it before it first touches the GPU, on the thread where it draws; the
    /// context lasts as long as the device.
    virtual void OpenGraphics() = 0;
    /// Lets go of the context on the calling thread, so that another thread may take it.
    virtual void CloseGraphics() {}
    /// Shows on the screen what has been drawn. Called where the pictures are drawn.
    virtual void ShowFrame() {}
    /// False once the screen is gone, such as a window destroyed from outside: nothing more is
    /// drawn then. Asked where the pictures are drawn, before each.
    virtual bool CanDraw() const { return true; }

    /// Asks `callback` for sound, block by block, until it is replaced. Once an empty one has been
    /// set the old one is no longer running.
    virtual void SetSoundCallback(SoundCallback callback) = 0;
    virtual Microphone& GetMicrophone() = 0;

    /// Opens the system's input method beside `field`, in screen pixels.
    virtual void StartTextInput(Rect field) = 0;
    virtual void StopTextInput() = 0;

    virtual std::string ClipboardText() = 0;
    /// False when the clipboard did not take it.
    virtual bool SetClipboardText(const std::string& text) = 0;

    /// Such as "zh-CN"; nothing when the system does not say.
    virtual std::optional<std::string> LanguageTag() const = 0;
    /// Where the player's files go. It need not exist yet.
    virtual Path DataFolder() const = 0;
};

}  // namespace Velmora
