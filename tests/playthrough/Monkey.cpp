/*
 * Chooses weighted random actions and sends them to the game as device input, stepping frames in
 * between. Each frame passes through the watchdog, which also looks at the save after each action.
 * The pointers that are down are tracked across actions, so one action can leave a finger for
 * another to move or lift. All choices come from one seeded generator, so adding, removing or
 * reordering a draw changes the whole play that follows for a seed.
 */
#include "playthrough/Monkey.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/RecordingServices.h"
#include "game/services/TutorialGates.h"
#include "game/songcode/SongCode.h"
#include "game/songcode/SongShare.h"

namespace Velmora::Testing {

using namespace Songs::Share;

namespace {

constexpr size_t TrailLength = 40;
// Longer than a usual frame, so that long waits take fewer steps.
constexpr double CoarseFrameSeconds = 0.1;
/// The whole tutorial fits in it.
constexpr double LongestWayHomeSeconds = 400;

// Skips one parent called "Panel", so a button in a dialog's panel is named after the dialog, as
// in "Overwrite Dialog/Confirm". Without a parent the slash remains, which the endings in
// DistanceFromHome rely on.
std::string NameOf(const SceneObject& control) {
    const SceneObject* owner = control.Parent();
    if (owner && owner->name == "Panel") owner = owner->Parent();
    return fmt::format("{}/{}", owner ? owner->name : "", control.name);
}

/// Lower is likelier to lead to the library.
int DistanceFromHome(std::string_view control) {
    // The position in this list is the distance: 0 for "/Cancel", 4 for "/Library", and 5 for a
    // name that matches none.
    constexpr std::array WaysOut{"/Cancel", "/Close", "/Continue", "/Back", "/Library"};
    const auto isIt = [&](const char* name) { return control.ends_with(name); };
    return int(std::ranges::find_if(WaysOut, isIt) - WaysOut.begin());
}

}  // namespace

Monkey::Monkey(GameDriver& game, uint64_t seed) : _game(game), _watchdog(game), _random(seed) {
    _watchdog.Attach();
    _watchdog.CheckSave();
}

void Monkey::Play(double gameSeconds) {
    static constexpr std::pair<void (Monkey::*)(), float> Habits[] = {
        {&Monkey::TapControl, 60},
        {&Monkey::FinishTake, 25},
        {&Monkey::PickSong, 8},
        {&Monkey::TapTwoControls, 10},
        {&Monkey::HoldControl, 8},
        {&Monkey::DragControl, 8},
        {&Monkey::LongPressControl, 8},
        {&Monkey::PressAnywhere, 5},
        {&Monkey::MovePointer, 8},
        {&Monkey::LiftPointer, 20},
        {&Monkey::PlayPhrase, 15},
        {&Monkey::TurnWheel, 4},
        {&Monkey::PressKey, 15},
        {&Monkey::TypeText, 20},
        {&Monkey::CopyText, 3},
        {&Monkey::Resize, 1},
        {&Monkey::LoseFocus, 2},
        {&Monkey::Stall, 3},
        {&Monkey::LeaveForAWhile, 2},
        {&Monkey::Listen, 2},
        {&Monkey::Rest, 1},
        {&Monkey::Draw, 1},
        {&Monkey::Restart, 0.4f},
    };
    // Each spell has its own tastes, so that rare things sometimes come thick and fast.
    std::vector<float> weights;
    // A weight of 8 becomes something between 1.6 and 16 for this spell.
    for (const auto& [habit, weight] : Habits) weights.push_back(weight * _random.Range(0.2f, 2));

    // The time is looked at between habits, so a spell may overrun by the length of its last one.
    // SecondsPlayed carries on across restarts, so a Restart within the spell does not prolong it.
    for (const double end = SecondsPlayed() + gameSeconds; SecondsPlayed() < end;) {
        (this->*Habits[Weighted(weights)].first)();
        _watchdog.CheckSave();
    }
}

// Works in rounds of half a second: look for the likeliest way out, tap it or wait, and look
// again, until the song list is there and the tutorial no longer restricts input.
void Monkey::GoHome() {
    Note("go home");
    LetGo();
    _game.device.Resize(1280, 720);
    const double end = SecondsPlayed() + LongestWayHomeSeconds;
    while (!_game.TryFind("Song List") || Tutorial::TutorialGates::IsInputRestricted()) {
        if (SecondsPlayed() > end) throw std::runtime_error("There is no way to the library.");
        std::vector<Control> buttons = Controls();
        std::erase_if(buttons, [](const Control& control) { return !control.isButton; });
        // Distance decides first and the number of presses breaks ties. A "/Close" pressed nine
        // times, (1, 9), still goes before an untouched "/Back", (3, 0), while unrelated buttons
        // take turns.
        const auto best = std::ranges::min_element(buttons, {}, [&](const Control& button) {
            return std::pair(DistanceFromHome(button.name), _presses[button.name]);
        });
        // While music plays the library is hidden; any other button would only put off the end.
        const bool waits =
            best == buttons.end() || (Recording::RecordingServices::Clock()->IsPlaying() &&
                                      DistanceFromHome(best->name) == DistanceFromHome(""));
        if (!waits) {
            Note("tap " + best->name);
            ++_presses[best->name];
            Up(Down(best->area.Center()));
        }
        for (int i = 0; i < 5; ++i) Frame(CoarseFrameSeconds);
        _watchdog.CheckSave();
    }
    Rest();
}

std::string Monkey::Trail() const {
    return fmt::to_string(fmt::join(_trail, "\n"));
}

// Pointers

void Monkey::TapControl() {
    const int pointer = Down(AimAtControl());
    // The upper bound is excluded, so this is 0 to 3 frames; with 0, press and lift reach the game
    // in the same frame.
    Frames(_random.RangeInt(0, 4));
    Up(pointer);
    Frames(_random.RangeInt(1, 12));
}

void Monkey::TapTwoControls() {
    Note("two at once:");
    const int first = Down(AimAtControl());
    // No frame has passed since the first press, so this may land on the same control, though its
    // raised count makes that less likely.
    const int second = Down(AimAtControl());
    Frames(1);
    Up(first);
    Frames(Chance(0.5f) ? 0 : _random.RangeInt(1, 30));
    Up(second);
    Frames(1);
}

// Leaves the pointer down on purpose; it stays in the tracked pointers until LiftPointer or LetGo
// lifts it.
void Monkey::HoldControl() {
    Note("and hold:");
    Down(AimAtControl());
    Frames(1);
}

void Monkey::LongPressControl() {
    Note("long press:");
    LongPress(AimAtControl());
}

void Monkey::PickSong() {
    if (const auto library = Controls("Song Selector/Library"); !library.empty()) {
        Note("open the library");
        Up(Down(library.front().area.Center()));
        // Gives the library time to open before its rows are looked for.
        Frames(8);
    }
    const std::vector<Control> rows = Controls("Rows/Song");
    if (rows.empty()) return;
    // The player's own songs, which have a menu, come last.
    const Control row = Chance(0.6f) ? rows.back() : OneOf(rows);
    Note("long press " + row.name);
    LongPress(row.area.Center());
}

void Monkey::DragControl() {
    Note("drag:");
    const Vec2 from = AimAtControl(), to = Anywhere();
    const int pointer = Down(from), steps = _random.RangeInt(1, 10);
    for (int i = 1; i <= steps; ++i) {
        Frames(1);
        // The last step has i equal to steps, so the drag ends exactly at its target.
        Move(pointer, glm::mix(from, to, float(i) / float(steps)));
    }
    Up(pointer);
    Frames(1);
}

void Monkey::PressAnywhere() {
    // Now and then one finger more than the input has touches for. None is lifted here.
    const int fingers = Chance(0.1f) ? Input::MaxTouches + 1 : _random.RangeInt(1, 3);
    Note(fmt::format("{} fingers anywhere", fingers));
    for (int i = 0; i < fingers; ++i) Down(Anywhere());
    Frames(1);
}

void Monkey::MovePointer() {
    Note("move");
    for (const auto& [pointer, point] : std::map(_pointers)) {
        // A factor above 1 overshoots the target, so a pointer can be dragged off the screen: from
        // 600 towards 1000, 1.3 leads to 1120.
        if (Chance(0.7f)) Move(pointer, glm::mix(point, Anywhere(), _random.Range(0, 1.3f)));
    }
    // A mouse that is not held still moves, which covers hovering.
    if (!_pointers.contains(MousePointer)) _game.device.Send(PointerInput{.position = Anywhere()});
    Frames(1);
}

void Monkey::LiftPointer() {
    if (_pointers.empty()) return;
    Note("lift");
    do {
        Up(OneOf(_pointers).first, Chance(0.1f));
    } while (!_pointers.empty() && Chance(0.6f));
    Frames(1);
}

void Monkey::PlayPhrase() {
    for (int notes = _random.RangeInt(1, 8); notes > 0; --notes) {
        SceneObject* hole = _game.TryFind(fmt::format("Hole {}", _random.RangeInt(1, 13)));
        // Without holes on the screen there is nothing to play, and the phrase ends without a
        // frame.
        if (!hole || !hole->Get<UiRect>()) return;
        Note("play " + hole->name);
        const int pointer = Down(_game.PointOn(*hole, {0.5f, _random.NextFloat()}));
        Frames(_random.RangeInt(0, 15));
        Up(pointer);
    }
    Frames(1);
}

/// Left to chance, nearly every take would be given up before its first beat.
void Monkey::FinishTake() {
    const auto stopButton = [] { return Controls("Close-up Controls/Record Toggle"); };
    if (!Recording::RecordingServices::Clock()->IsPlaying() || stopButton().empty()) return;
    Note("finish the take");
    // Four seconds of game time, to get past the start of the take before playing.
    for (int i = 0; i < 40; ++i) Frame(CoarseFrameSeconds);
    PlayPhrase();
    // Looks for the button afresh, since the take may have ended by itself in the meantime; then
    // there is nothing to tap.
    for (const Control& stop : stopButton()) Up(Down(stop.area.Center()));
    Frames(1);
}

void Monkey::TurnWheel() {
    Note("wheel");
    _game.device.Send(WheelInput{_random.Range(-8, 8)});
    Frames(1);
}

// Keys and text

void Monkey::PressKey() {
    // Half the presses go to three chosen keys; the rest are spread over all key values up to and
    // including Paste.
    const Key key = Chance(0.5f) ? OneOf(std::array{Key::Space, Key::Tab, Key::Enter})
                                 : Key(_random.RangeInt(0, int(Key::Paste) + 1));
    Note(fmt::format("key {}", int(key)));
    _game.device.Send(KeyInput{key, true});
    Frames(_random.RangeInt(0, 3));
    // One key in five is left down.
    if (Chance(0.8f)) _game.device.Send(KeyInput{key, false});
    Frames(1);
}

void Monkey::TypeText() {
    // Text mostly needs an open field, but one time in twenty it is sent without one.
    if (!_game.device.textInputOpen && Chance(0.95f)) return;
    // Awkward on purpose: empty and blank text, wide and combining characters, right-to-left
    // script, bytes that are not valid UTF-8, quotes, format placeholders, markup and a very long
    // word.
    static constexpr const char* Texts[] = {"a",
                                            "My song",
                                            " ",
                                            "小星星",
                                            "🎵🎶",
                                            "../..",
                                            "{0} {} %s",
                                            "\"\\\n\t",
                                            "\xff\xc3",
                                            "e\u0301",
                                            "שיר",
                                            "",
                                            "<b>&amp;</b>",
                                            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
    Note("type");
    _game.device.Send(TextInput{OneOf(Texts), Chance(0.2f)});
    Frames(1);
}

/// A friend's song, now and then damaged on the way.
void Monkey::CopyText() {
    Note("copy a code");
    const bool chart = Chance(0.5f);
    SharedSong song{.name = fmt::format("Gift {}", _random.RangeInt(0, 100)),
                    .kind = chart ? SharedSongKind::Chart : SharedSongKind::Take,
                    .bpm = chart ? _random.Range(40, 295) : 0};
    for (int notes = _random.RangeInt(0, 20); notes > 0; --notes) {
        song.notes.push_back({song.seconds, _random.Range(0, 3), _random.RangeInt(0, 3),
                              _random.RangeInt(0, 4), _random.RangeInt(0, 2)});
        // Grows after each note, so the notes are in order of time. With no notes the song has
        // length 0.
        song.seconds += _random.Range(0, 1);
    }
    // A reference, so the damage below lands in the clipboard itself. The code stays there until
    // something pastes it, such as the Paste key in PressKey.
    std::string& text = _game.device.clipboard = SongShare::ToText(SongCode::Encode(song));
    if (Chance(0.2f)) text[_random.RangeInt(0, int(text.size()))] = char(_random.NextBits());
}

// The machine

void Monkey::Resize() {
    static constexpr std::pair<int, int> Sizes[] = {{640, 360},   {1024, 768}, {1280, 720},
                                                    {2560, 1080}, {701, 1003}, {1900, 361}};
    const auto [width, height] = OneOf(Sizes);
    Note(fmt::format("resize to {} x {}", width, height));
    _game.device.Resize(width, height);
    Frames(1);
}

void Monkey::LoseFocus() {
    Note("lose focus");
    _game.device.Send(FocusLost{});
    Frames(1);
}

void Monkey::LeaveForAWhile() {
    Note("pause");
    _game.device.Send(PauseInput{true});
    Frames(_random.RangeInt(0, 3));
    if (Chance(0.3f)) TapControl();
    // Leaves without resuming, so the game is also restarted out of a pause.
    if (Chance(0.05f)) return Restart();
    Note("resume");
    _game.device.Send(PauseInput{false});
    // The first frame after the pause may last up to three seconds, like the gap a device reports
    // on return.
    Frame(_random.Range(0, 3));
}

void Monkey::Stall() {
    const double seconds = OneOf(std::array{0.0, 0.2, 0.45, 0.9, 3.0});
    Note(fmt::format("a frame of {} s", seconds));
    Frame(seconds);
}

/// For as long as the music goes on, within reason.
void Monkey::Listen() {
    Note("listen");
    // At most 399 frames, just under forty seconds.
    for (int frames = _random.RangeInt(20, 400);
         frames > 0 && Recording::RecordingServices::Clock()->IsPlaying(); --frames) {
        Frame(CoarseFrameSeconds);
    }
}

void Monkey::Rest() {
    Note("rest");
    // Fingers have to be up before silence is checked, as a held hole would go on sounding.
    LetGo();
    _watchdog.CheckSilence();
    _watchdog.CheckFrame();
}

void Monkey::Draw() {
    Note("draw");
    // Other frames skip drawing by default, which keeps long plays quick.
    Frame(_game.frameSeconds, Host::Drawing::Draw);
}

void Monkey::Restart() {
    Note("restart");
    _watchdog.CheckSave();
    // Has to be read before Start, when the clock begins again: with 100 s from earlier runs and
    // 20 s in this one, 120 s are carried over.
    _earlierSeconds = SecondsPlayed();
    // Forgotten rather than lifted, since the new run has no fingers down.
    _pointers.clear();
    _game.device.language = OneOf(std::array{"en-US", "zh-CN"});
    // Drawn from the monkey's own generator, so the restarted game also repeats for the same seed.
    _game.seed = _random.NextBits();
    _game.Start();
    _watchdog.Attach();
    Frames(1);
}

// Its hands

std::vector<Monkey::Control> Monkey::Controls(std::string_view prefix) {
    // Brings the rectangles up to date before they are read and hit-tested.
    Canvas::UpdateAll();
    std::vector<Control> controls;
    std::vector<RaycastResult> hits;
    for (IPressHandler* handler : FindAll<IPressHandler>()) {
        const auto& component = dynamic_cast<Component&>(*handler);
        const auto* selectable = dynamic_cast<Selectable*>(handler);
        const UiRect* rect = component.Object().Get<UiRect>();
        if (!rect || (selectable && !selectable->IsInteractable())) continue;

        Control control{NameOf(component.Object()), rect->ScreenRect(),
                        dynamic_cast<Button*>(handler) != nullptr};
        if (!control.name.starts_with(prefix)) continue;
        EventSystem::Current()->RaycastAll({.position = control.area.Center()}, hits);
        // What is hit first at the centre must be the control or something inside it, so a control
        // covered by a dialog is left out.
        if (hits.empty() || !hits.front().object->IsWithin(component.Object())) continue;
        controls.push_back(std::move(control));
    }
    return controls;
}

Vec2 Monkey::AimAtControl() {
    const std::vector<Control> controls = Controls();
    if (controls.empty()) return Anywhere();
    std::vector<float> weights;
    for (const Control& control : controls) {
        // A button pressed three times weighs 4 / 4 = 1, as much as another kind of control never
        // pressed.
        weights.push_back((control.isButton ? 4 : 1) / (1.0f + _presses[control.name]));
    }
    const Control& control = controls[Weighted(weights)];
    ++_presses[control.name];
    Note("press " + control.name);
    // Keeps off the edges. The hit test was made at the centre, so a point elsewhere may still
    // meet something lying on top.
    return control.area.min +
           control.area.Size() * Vec2{_random.Range(0.02f, 0.98f), _random.Range(0.2f, 0.8f)};
}

Vec2 Monkey::Anywhere() {
    return _game.device.Screen().Size() * Vec2{_random.NextFloat(), _random.NextFloat()};
}

int Monkey::Down(Vec2 point) {
    // Starts from the mouse a quarter of the time and from 0 otherwise, then counts up to an id
    // that is not down, so no two held pointers share one.
    int pointer = Chance(0.25f) ? MousePointer : 0;
    while (_pointers.contains(pointer)) ++pointer;
    _pointers[pointer] = point;
    _game.device.Send(PointerInput{pointer, PointerAction::Down, point, _random.NextFloat(),
                                   Vec2(_random.Range(0, 40))});
    return pointer;
}

void Monkey::Move(int pointer, Vec2 point) {
    _pointers.at(pointer) = point;
    _game.device.Send(PointerInput{pointer, PointerAction::Move, point});
}

void Monkey::Up(int pointer, bool cancelled) {
    // The pointer must be down: this takes it out of the map and reads its last point in one go.
    const Vec2 point = _pointers.extract(pointer).mapped();
    _game.device.Send(PointerInput{
        .id = pointer, .action = PointerAction::Up, .position = point, .cancelled = cancelled});
}

void Monkey::LongPress(Vec2 point) {
    const int pointer = Down(point);
    // 5 to 11 coarse frames, so the press lasts 0.5 to 1.1 seconds.
    for (int i = _random.RangeInt(5, 12); i > 0; --i) Frame(CoarseFrameSeconds);
    Up(pointer);
    Frames(1);
}

void Monkey::LetGo() {
    while (!_pointers.empty()) Up(_pointers.begin()->first);
    for (const Key key : {Key::Space, Key::Enter}) _game.device.Send(KeyInput{key, false});
    Frames(1);
}

void Monkey::Frame(double seconds, Host::Drawing drawing) {
    _game.StepBy(seconds, drawing);
    _watchdog.CheckFrame();
}

void Monkey::Frames(int count) {
    for (; count > 0; --count) Frame(_game.frameSeconds);
}

void Monkey::Note(std::string what) {
    // Called before the input is sent, so the time and state shown are those the action met.
    _trail.push_back(fmt::format("{:8.2f} s, state {}: {}", SecondsPlayed(),
                                 int(Recording::RecordingServices::Session()->State()), what));
    if (_trail.size() > TrailLength) _trail.pop_front();
}

size_t Monkey::Weighted(const std::vector<float>& weights) {
    // Walks along the weights until the drawn amount is used up: with {4, 1, 1} and 4.5, the first
    // leaves 0.5 and the second goes below zero, giving index 1. The walk stops at the last index
    // even if rounding leaves a remainder. The weights must not be empty.
    float left = _random.Range(0, std::reduce(weights.begin(), weights.end()));
    size_t index = 0;
    while (index + 1 < weights.size() && (left -= weights[index]) >= 0) ++index;
    return index;
}

}  // namespace Velmora::Testing
