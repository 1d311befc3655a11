/*
 * Draws an overlay with the touch calibration, a line for each pressed finger and the latest live
 * velocities. LateUpdate builds the overlay when it is first wanted, then lays it out and rewrites
 * its text on each frame that shows it. Note events fill the history between frames, and the
 * button clears it together with the shared calibration.
 */
#include "game/harmonica/TouchStrengthDebugHud.h"

#include <fmt/core.h>

#include "engine/base/Format.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/harmonica/TouchStrength.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;

namespace {

constexpr int AboveEverything = 1000;

/// In pixels from the top left corner.
void Place(Graphic& graphic, Vec2 at, Vec2 size) {
    // Anchor and pivot are both the top left corner, where y grows upwards, so the downward offset
    // is negated below.
    graphic.GetRect().SetAnchor({0, 1}).SetPivot({0, 1});
    graphic.GetRect().SetAnchoredPosition({at.x, -at.y}).SetSizeDelta(size);
}

std::string CalibrationLines(const TouchStrength& strength) {
    // Three cases: no radius seen since the last reset, radii that vary, or radii that have stayed
    // practically constant.
    const char* contact = !strength.SeenAnyRadius ? "平台没给(恒 0)"
                          : strength.Supported    ? "有,会变 ✓"
                                                  : "有但是个常数 ✗";
    const float baseline = strength.CurrentBaselinePx();
    return fmt::format("dpi {}   接触面积:{}\n基线 {} px / {} mm   已学 {} 音\n",
                       FormatNumber(TouchStrength::Dpi(), "0"), contact,
                       FormatNumber(baseline, "0"),
                       FormatNumber(TouchStrength::PxToMm(baseline), "0.0"), strength.LearnCount);
}

// The strength is not const here because Evaluate records its result in LastVelocity.
std::string TouchLines(TouchStrength& strength) {
    std::string lines;
    for (const Pointer& touch : Input::Touches()) {
        if (!touch.pressed) continue;
        const float radius = TouchStrength::RadiusOf(touch.radius);
        lines += fmt::format(
            "#{}  r {} px / {} mm  press {}  → vel {}\n", touch.id, FormatNumber(radius, "0.0"),
            FormatNumber(TouchStrength::PxToMm(radius), "0.0"),
            FormatNumber(touch.pressure, "0.00"), FormatNumber(strength.Evaluate(radius), "0.00"));
    }
    return lines.empty() ? "(没有手指按下)\n" : lines;
}

}  // namespace

void TouchStrengthDebugHud::OnEnable() {
    EventBus::Listen(this, &TouchStrengthDebugHud::OnPerformanceNote);
}

void TouchStrengthDebugHud::OnDisable() {
    // Clearing the reference lets LateUpdate build a new overlay once the component is enabled
    // again.
    if (_canvas) std::exchange(_canvas, nullptr)->Object().Destroy();
}

void TouchStrengthDebugHud::LateUpdate() {
    if (show && !_canvas) Build();
    // Hiding keeps the objects, so showing the overlay again needs no rebuild.
    if (_canvas) _canvas->Object().SetActive(show);
    if (!show) return;
    // Repeated on each shown frame, so a new screen size or fontScale takes effect at once.
    LayOut();
    _text->text = Report();
}

void TouchStrengthDebugHud::OnPerformanceNote(const PerformanceNoteEvent& e) {
    // A note counts once, at its start, and only when it is played live.
    if (e.Source != NoteSource::Live || e.Phase != NotePhase::Start) return;
    // The newest velocity goes to the back and the oldest leave from the front. A negative
    // historyCount is taken as 0, which empties the list.
    _history.push_back(e.Velocity);
    while (std::ssize(_history) > std::max(0, historyCount)) _history.pop_front();
}

void TouchStrengthDebugHud::Build() {
    SceneObject& overlay = Object().AddChild("Touch Strength Overlay");
    _canvas = overlay.Add<Canvas>([](Canvas& canvas) { canvas.sortingOrder = AboveEverything; });
    overlay.Add<GraphicRaycaster>();

    _box = overlay.AddChild("Box").Add<Image>();
    _box->color = Colors::Black.WithAlpha(0.55f);
    // The backdrop and the readings stay out of raycasts, which are left to the reset button.
    _box->raycastTarget = false;

    _text = overlay.AddChild("Readings").Add<Text>();
    _text->align = {0, 1};
    _text->color = Colors::White;
    _text->raycastTarget = false;

    SceneObject& reset = overlay.AddChild("Reset Calibration");
    _button = reset.Add<Image>();
    _button->color = Color::Hex(0x55555F);
    reset.Add<Button>().onClick.Add(*this, [this] {
        TouchStrength::Shared().ResetCalibration();
        // The old velocities were measured against the calibration that has just been dropped.
        _history.clear();
    });
    _caption = reset.AddChild("Caption").Add<Text>();
    _caption->text = "重置校准";
    _caption->GetRect().Stretch();
}

void TouchStrengthDebugHud::LayOut() {
    const Vec2 screen = Device::Current().Screen().Size();
    const Vec2 box = screen * Vec2(0.62f, 0.42f);
    // With a fontScale of 18, a screen 1170 pixels high gives 21.06, rounded to 21.
    const auto font = float(RoundToInt(fontScale * screen.y / 1000));
    // A reference size equal to the screen makes one canvas unit one pixel, as Place expects.
    _canvas->referenceSize = screen;
    _text->fontSize = _caption->fontSize = font;
    Place(*_box, {6, 6}, box);
    Place(*_text, {14, 10}, box - Vec2(16, 8));
    // The box ends at box.y + 6. The button starts 2.2 font heights above that and is 2 high,
    // which leaves a gap of 0.2 below it.
    Place(*_button, {14, box.y + 6 - 2.2f * font}, {5 * font, 2 * font});
}

std::string TouchStrengthDebugHud::Report() const {
    std::string report = CalibrationLines(TouchStrength::Shared());
    report += TouchLines(TouchStrength::Shared()) + "最近力度:";
    for (const float velocity : _history) report += FormatNumber(velocity, "0.00") + " ";
    return _history.empty() ? report + "-" : report;
}

}  // namespace Velmora::Instruments::Harmonica
