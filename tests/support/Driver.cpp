/*
 * Drives a game frame by frame on a fake device and finds its objects by name. Input is sent to
 * the device and takes effect in the next frame, so the calls that press, move or type step once
 * after sending. Every frame goes through `StepBy`, which runs the host, then moves the device's
 * time on, then calls `afterEachFrame`. Lookups search the scenes loaded at that moment, so
 * references found earlier should not be kept across a restart.
 */
#include "support/Driver.h"

#include "engine/platform/ImageFile.h"
#include "engine/render/Graphics.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace Velmora::Testing {
namespace {

// Matches the first part of the path, then looks for the rest below each child, at any depth. For
// "Dialog/Cancel", a "Dialog" without a "Cancel" is passed over and the search goes on to the next
// one.
SceneObject* FindBelow(SceneObject& root, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    for (SceneObject* object : root.Hierarchy()) {
        if (object->name != first) continue;
        if (first.size() == path.size()) return object;
        for (SceneObject* child : object->Children()) {
            if (auto* found = FindBelow(*child, path.substr(first.size() + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace

void Driver::Start() {
    Quit();
    device.Poll();
    // Fingers held in the last run are forgotten, but `_nextFinger` counts on, so an old number is
    // not given out again.
    _fingers.clear();
    _host.emplace(device, _setup, seed);
    Step();
    Sound::WaitForBanks();
}

void Driver::Step(int frames) {
    for (; frames > 0; --frames) {
        StepBy(frameSeconds, drawsEveryFrame ? Host::Drawing::Draw : Host::Drawing::Skip);
    }
}

void Driver::StepBy(double seconds, Host::Drawing drawing) {
    // Throws if `Start` has not been called, or after `Quit`.
    _host.value().Frame(seconds, drawing);
    device.PassTime(seconds);
    if (afterEachFrame) afterEachFrame();
}

void Driver::Wait(double seconds) {
    // Rounds up to whole frames, so 0.01 s still takes one. The small margin keeps a division that
    // lands just above 24 from costing a 25th frame.
    Step(CeilToInt(seconds / frameSeconds - 1e-6));
}

void Driver::WaitUntil(const std::function<bool()>& condition, double mostSeconds) {
    // The condition is checked before the time limit: one that already holds takes no frame, and
    // one met on the last frame does not throw.
    for (const double end = Time::Now() + mostSeconds; !condition(); Step()) {
        if (Time::Now() > end) {
            throw std::runtime_error(fmt::format("Still waiting after {} s.", mostSeconds));
        }
    }
}

SceneObject* Driver::TryFind(std::string_view name) const {
    for (Scene* scene : World::Current().LoadedScenes()) {
        for (SceneObject* root : scene->Roots()) {
            if (SceneObject* found = FindBelow(*root, name)) return found;
        }
    }
    return nullptr;
}

SceneObject& Driver::Find(std::string_view name) const {
    SceneObject* found = TryFind(name);
    if (!found) throw std::runtime_error(fmt::format("Nothing active is named \"{}\".", name));
    return *found;
}

bool Driver::Shows(std::string_view name) const {
    SceneObject* found = TryFind(name);
    // One group at zero, on the object or on any parent, hides it. An alpha of 0.01 already counts
    // as showing, so a picture of something fading in needs a further wait.
    for (SceneObject* object = found; object; object = object->Parent()) {
        const auto* group = object->Get<CanvasGroup>();
        if (group && group->alpha <= 0) return false;
    }
    return found != nullptr;
}

std::string Driver::TextOf(std::string_view name) const {
    return Ref(Find(name).GetInChildren<Text>())->text;
}

Vec2 Driver::PointOn(SceneObject& object, Vec2 within) const {
    const Rect area = Ref(object.Get<UiRect>())->ScreenRect();
    // A rectangle from (100, 50) of size 200 x 40 has its middle at (200, 70).
    return area.min + area.Size() * within;
}

int Driver::QueuePress(Vec2 point) {
    // Remembered because a release has to say where it happens, and its caller gives just the
    // finger.
    _fingers[_nextFinger] = point;
    device.Send(PointerInput{.id = _nextFinger, .action = PointerAction::Down, .position = point});
    return _nextFinger++;
}

void Driver::QueueRelease(int finger) {
    // `at` throws for a finger that is not down, such as one released twice.
    device.Send(
        PointerInput{.id = finger, .action = PointerAction::Up, .position = _fingers.at(finger)});
    _fingers.erase(finger);
}

int Driver::Press(Vec2 point) {
    const int finger = QueuePress(point);
    Step();
    return finger;
}

void Driver::Move(int finger, Vec2 point) {
    _fingers.at(finger) = point;
    device.Send(PointerInput{.id = finger, .position = point});
    Step();
}

void Driver::Release(int finger) {
    QueueRelease(finger);
    Step();
}

void Driver::SetKey(Key key, bool down) {
    device.Send(KeyInput{key, down});
    Step();
}

void Driver::Type(std::string text) {
    device.Send(TextInput{std::move(text)});
    Step();
}

void Driver::DrawFrame() {
    // Draws whatever `drawsEveryFrame` says. It is a full frame, so taking a picture also moves
    // the game on by `frameSeconds`.
    StepBy(frameSeconds, Host::Drawing::Draw);
    Graphics::Finish();
}

Bitmap Driver::Picture() {
    DrawFrame();
    return Graphics::ReadScreen();
}

Path Driver::ShotFolder() {
    return Assets::PathOf("").parent_path().parent_path() / "shots";
}

void Driver::SaveShot(std::string_view name, const Bitmap& picture) {
    Files::WriteAtomically(ShotFolder() / fmt::format("{}.png", name),
                           ImageFile::EncodePng(picture, ImageFile::Channels::Rgb));
}

std::vector<float> Driver::Hear(const std::function<void()>& action) {
    // Sound left from an earlier capture must not run into this one.
    device.mix.clear();
    device.capturesMix = true;
    action();
    device.capturesMix = false;
    return std::exchange(device.mix, {});
}

GameSetup EmptyStage() {
    const auto build = [](Scene& scene) { scene.AddRoot("Event System").Add<EventSystem>(); };
    return {.scenes = {{"Empty", build}}};
}

}  // namespace Velmora::Testing
