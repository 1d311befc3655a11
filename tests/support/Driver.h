#pragma once

#include "engine/base/Bitmap.h"
#include "engine/host/Host.h"
#include "support/FakeDevice.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {

/// Runs scenes without a window, on a manual clock, with synthetic fingers that go through the real
/// event system: a control that is covered or blocked does not respond. What cannot be done as
/// asked (no such control, a wait that never ends) throws.
class Driver {
public:
    /// Nothing runs until `Start`, so that `device` can be prepared first.
    explicit Driver(GameSetup setup) : _setup(std::move(setup)) {}
    virtual ~Driver() = default;

    LogCapture log;
    FakeDevice device;
    double frameSeconds = 1.0 / 60;
    uint64_t seed = 1;
    bool drawsEveryFrame = false;
    /// Runs at the end of every frame, drawn or not, those of presses and waits alike.
    std::function<void()> afterEachFrame;

    /// Runs the first frame, and lets the sound banks load.
    void Start();
    void Quit() { _host.reset(); }

    // Time

    void Step(int frames = 1);
    /// One frame of that length.
    void StepBy(double seconds, Host::Drawing drawing = Host::Drawing::Skip);
    void Wait(double seconds);
    void WaitUntil(const std::function<bool()>& condition, double mostSeconds = 30);

    // Things, by the name of their object; "Dialog/Cancel" is a "Cancel" below a "Dialog"

    /// The first that is active, or null.
    SceneObject* TryFind(std::string_view name) const;
    SceneObject& Find(std::string_view name) const;
    /// Active, and not faded out by a canvas group.
    bool Shows(std::string_view name) const;
    /// Of the first label on or below it.
    std::string TextOf(std::string_view name) const;
    /// In screen pixels; `within` is a fraction of its rectangle.
    Vec2 PointOn(SceneObject& object, Vec2 within = Vec2(0.5f)) const;

    // Fingers and keys. Each of these takes one frame; a tap takes two.

    /// Returns the finger.
    int Press(Vec2 point);
    int Press(std::string_view name) { return Press(PointOn(Find(name))); }
    void Move(int finger, Vec2 point);
    void Release(int finger);
    void Tap(Vec2 point) { Release(Press(point)); }
    void Tap(SceneObject& object) { Tap(PointOn(object)); }
    void Tap(std::string_view name) { Tap(Find(name)); }
    void SetKey(Key key, bool down);
    void Type(std::string text);

    /// These two take no frame, so that several things can happen in one.
    int QueuePress(Vec2 point);
    void QueueRelease(int finger);

    // Pictures and sound

    /// Draws one more frame and waits for it.
    void DrawFrame();
    Bitmap Picture();
    /// Writes shots/NAME.png beside the program.
    void Shot(std::string_view name) { SaveShot(name, Picture()); }
    static void SaveShot(std::string_view name, const Bitmap& picture);
    static Path ShotFolder();
    /// The interleaved stereo mix from the start of `action` to its end.
    std::vector<float> Hear(const std::function<void()>& action);

private:
    GameSetup _setup;
    std::optional<Host> _host;
    std::map<int, Vec2> _fingers;
    int _nextFinger = 0;
};

/// An event system and nothing else, for tests that build their own objects.
GameSetup EmptyStage();

}  // namespace Velmora::Testing
