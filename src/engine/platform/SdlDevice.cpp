/*
 * Runs the game in an SDL window: it translates SDL's events into the engine's own, measures the
 * screen, paces the frames and answers for the clipboard, the language and the data folder. Poll
 * drains SDL's queue through Translate, which relies on the scale and height that MeasureScreen
 * last stored. The constructor lets go of the graphics context, and the thread that calls
 * OpenGraphics takes it. ShowFrame belongs on that thread too, and the frame period reaches it as
 * an atomic.
 */
#include "engine/platform/SdlDevice.h"

#include <SDL.h>
#include <unistd.h>

#include <utility>

#include "engine/base/Log.h"

namespace Velmora {
namespace {

using Clock = std::chrono::steady_clock;

// For memory that SDL allocates and the caller must give back with SDL_free.
template <class T>
using SdlOwned = std::unique_ptr<T, decltype(&SDL_free)>;

std::optional<InputEvent> TranslateKey(const SDL_KeyboardEvent& event) {
    static const std::map<SDL_Keycode, Key> keys = {
        {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_TAB, Key::Tab},      {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},    {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},       {SDLK_v, Key::Paste}};
    const auto found = keys.find(event.keysym.sym);
    if (found == keys.end()) return std::nullopt;
    const bool down = event.type == SDL_KEYDOWN;
    const bool command = event.keysym.mod & (KMOD_CTRL | KMOD_GUI);
    // V alone is just a letter, so its press counts only with Ctrl or the GUI key. Its release
    // passes in any case, since the player may let go of Ctrl first; Input drops a release that
    // had no press.
    if (found->second == Key::Paste && down && !command) return std::nullopt;
    return KeyInput{found->second, down};
}

/// Started from an icon, the player has no terminal to read; in a script, nobody to press OK.
void ShowMessageBox(uint32_t kind, const std::string& name, const char* message) {
    const bool fromDesktop = SDL_getenv("XDG_CURRENT_DESKTOP") && !isatty(STDERR_FILENO);
    if (fromDesktop) SDL_ShowSimpleMessageBox(kind, name.c_str(), message, nullptr);
}

std::optional<InputEvent> TranslateWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusLost{};
        case SDL_WINDOWEVENT_MINIMIZED: return PauseInput{true};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        // This can arrive without a pause before it, as when the player maximizes a visible
        // window.
        case SDL_WINDOWEVENT_SHOWN: return PauseInput{false};
        // The close button quits at once; SDL would quit by itself only once no window is left.
        case SDL_WINDOWEVENT_CLOSE: return QuitInput{};
        default: return std::nullopt;
    }
}

}  // namespace

SdlDevice::SdlDevice(std::string name)
    : _name(std::move(name)),
      _window(_name.c_str(), ScreenInfo().width, ScreenInfo().height, GlWindow::Kind::OnScreen) {
    SDL_SetWindowMinimumSize(_window.Handle(), 640, 360);
    // The interval applies to the current context, so it must be set before the context is let go
    // below.
    SDL_GL_SetSwapInterval(1);
    // Left on, an input method would swallow the space key.
    SDL_StopTextInput();
    MeasureScreen();
    // The pictures are drawn on a thread of their own, which takes the context.
    _window.MakeCurrent(false);
    _loss.Watch(_window.Handle());
}

void SdlDevice::SetIcon(Bitmap icon) {
    // The surface borrows the pixels instead of copying them, so the icon has to outlive it. A row
    // is four bytes per pixel: 256 bytes for a width of 64.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_SetWindowIcon(_window.Handle(), surface.get());
}

void SdlDevice::ShowFrame() {
    SDL_GL_SwapWindow(_window.Handle());
    // A little under the period, so that where there is a vertical sync it alone sets the pace.
    const std::chrono::duration<double> period(_framePeriod.load() * 0.95);
    // At 60 Hz the period is 16.7 ms and this waits until 15.8 ms after the last frame. If the
    // swap has already taken longer, it returns at once.
    std::this_thread::sleep_until(_lastShown + std::chrono::duration_cast<Clock::duration>(period));
    _lastShown = Clock::now();
}

void SdlDevice::Idle() {
    // With no event to fill in, SDL leaves what it finds in the queue, so the next Poll still gets
    // it.
    SDL_WaitEventTimeout(nullptr, 200);
}

void SdlDevice::WaitForInput(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast cuts off fractions, so with less than a millisecond left this does not sleep at
    // all.
    if (left.count() > 0) SDL_WaitEventTimeout(nullptr, int(left.count()));
}

void SdlDevice::ReportFatal(const std::string& name, const char* message) {
    // Logged first, since a message box holds this thread until the player closes it.
    Log::Error("{}", message);
    ShowMessageBox(SDL_MESSAGEBOX_ERROR, name, message);
}

void SdlDevice::Tell(const std::string& name, const std::string& message) {
    Log::Warning("[{}] {}", name, message);
    ShowMessageBox(SDL_MESSAGEBOX_INFORMATION, name, message.c_str());
}

void SdlDevice::MeasureScreen() {
    int points = 0;
    SDL_GetWindowSize(_window.Handle(), &points, nullptr);
    SDL_GL_GetDrawableSize(_window.Handle(), &_screen.width, &_screen.height);
    // SDL counts the window in points and the picture in pixels: 1280 points across 2560 pixels
    // give 2. The maximum keeps a width of 0 from dividing by zero.
    _pixelsPerPoint = float(_screen.width) / float(std::max(points, 1));

    const int display = SDL_GetWindowDisplayIndex(_window.Handle());
    if (SDL_GetDisplayDPI(display, &_screen.dpi, nullptr, nullptr) != 0) _screen.dpi = 0;
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(display, &mode);
    // SDL gives a rate of 0 when it does not know it, and the mode stays zeroed if the call fails;
    // either way this counts as 60 Hz.
    _framePeriod = 1.0 / std::max(mode.refresh_rate, 60);
}

Vec2 SdlDevice::ToPixels(int x, int y) const {
    // Takes the middle of the point, then turns the axis over, as SDL counts from the top. With 2
    // pixels per point and a height of 1440, the point (0, 0) becomes (1, 1439).
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * _pixelsPerPoint;
    return {fromTop.x, float(_screen.height) - fromTop.y};
}

SdlDevice::~SdlDevice() {
    // Members are destroyed after this body, so the window is told of the lost connection before
    // its own destructor runs.
    if (_loss.Disconnected()) _window.Abandon();
}

std::vector<InputEvent> SdlDevice::Poll() {
    std::vector<InputEvent> events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Measured before the event is translated, so that pointer events later in the queue are
        // converted with the new size.
        if (event.type == SDL_WINDOWEVENT) MeasureScreen();
        if (auto translated = Translate(event)) events.push_back(std::move(*translated));
    }
    if (_output) _output->Check();
    if (_loss.Happened()) {
        // The warning is given once, but the quit event below is sent on every poll for as long as
        // the loss is reported.
        if (_loss.Disconnected() && !std::exchange(_toldOfDisconnection, true)) {
            Log::Warning(
                "[SdlDevice] The connection to the display is lost; the game saves and ends.");
        }
        events.emplace_back(std::in_place_type<QuitInput>);
    }
    return events;
}

std::optional<InputEvent> SdlDevice::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The fingers arrive as events of their
            // own, so without this check one touch would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            return PointerInput{.position = ToPixels(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return PointerInput{
                .action = event.button.state ? PointerAction::Down : PointerAction::Up,
                .position = ToPixels(event.button.x, event.button.y)};
        case SDL_MOUSEWHEEL: return WheelInput{event.wheel.preciseY};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TranslateFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(event.key);
        case SDL_TEXTINPUT: return TextInput{event.text.text};
        case SDL_TEXTEDITING: return TextInput{event.edit.text, true};
        case SDL_WINDOWEVENT:
            // Closing or minimizing some other window must not quit or pause the game.
            if (event.window.windowID != SDL_GetWindowID(_window.Handle())) break;
            return TranslateWindow(event.window);
        case SDL_APP_WILLENTERBACKGROUND: return PauseInput{true};
        case SDL_APP_DIDENTERFOREGROUND: return PauseInput{false};
        case SDL_QUIT: return QuitInput{};
    }
    return std::nullopt;
}

std::optional<InputEvent> SdlDevice::TranslateFinger(const SDL_TouchFingerEvent& finger) {
    // A trackpad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
    // A finger keeps its number until it lifts, and the next contact gets a new one even if SDL
    // reuses its id: the first touch is 0, and after it lifts the next is 1.
    const auto [entry, isNew] =
        _fingers.try_emplace({finger.touchId, finger.fingerId}, _nextFinger);
    if (isNew) _nextFinger = (_nextFinger + 1) % 1'000'000;

    // SDL gives fractions of the window, counted from the top: (0.25, 0.25) on 1920 by 1080 pixels
    // becomes (480, 810).
    PointerInput input{.id = entry->second,
                       .position = Vec2(finger.x, 1 - finger.y) * _screen.Size(),
                       .pressure = finger.pressure};
    if (finger.type == SDL_FINGERDOWN) input.action = PointerAction::Down;
    if (finger.type == SDL_FINGERUP) {
        input.action = PointerAction::Up;
        _fingers.erase(entry);
    }
    return input;
}

void SdlDevice::SetSoundCallback(SoundCallback callback) {
    // The old output ends before the new one opens, so the two do not play at once. An empty
    // callback leaves no output.
    _output.reset();
    if (callback) _output.emplace(std::move(callback));
}

void SdlDevice::StartTextInput(Rect field) {
    const auto points = [&](float pixels) { return RoundToInt(pixels / _pixelsPerPoint); };
    // The reverse of ToPixels, with the field's upper edge as SDL's y. At 2 pixels per point and a
    // height of 1440, a field from 100 to 140 starts at point 650 and is 20 high.
    SDL_Rect area{points(field.min.x), points(float(_screen.height) - field.max.y),
                  points(field.Width()), points(field.Height())};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void SdlDevice::StopTextInput() {
    SDL_StopTextInput();
}

std::string SdlDevice::ClipboardText() {
    const SdlOwned<char> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

bool SdlDevice::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlDevice::LanguageTag() const {
    return SystemLanguage();
}

std::optional<std::string> SdlDevice::SystemLanguage() {
    // The list comes in order of preference, so its first entry is the one wanted. The strings
    // belong to the list and are copied out before it is freed. "de" with "AT" gives "de-AT", and
    // "de" without a country stays "de".
    const SdlOwned<SDL_Locale> locale(SDL_GetPreferredLocales(), SDL_free);
    if (!locale || !locale->language) return std::nullopt;
    if (!locale->country) return locale->language;
    return fmt::format("{}-{}", locale->language, locale->country);
}

Path SdlDevice::DataFolder() const {
    return DataFolderOf(_name);
}

Path SdlDevice::DataFolderOf(const std::string& name) {
    if (const SdlOwned<char> folder{SDL_GetPrefPath("", name.c_str()), SDL_free}) {
        return folder.get();
    }
    // SDL names the folder only if it can make it. Saving will say what is wrong with this one.
    if (const char* data = SDL_getenv("XDG_DATA_HOME")) return Path(data) / name;
    const char* home = SDL_getenv("HOME");
    return Path(home ? home : ".") / ".local/share" / name;
}

}  // namespace Velmora
