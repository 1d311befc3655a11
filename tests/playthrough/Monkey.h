#pragma once

#include <deque>

#include "engine/base/Random.h"
#include "playthrough/Watchdog.h"

namespace Velmora::Testing {

/// Plays at random, and the same way for the same seed, under the eye of a `Watchdog`. It favours
/// the controls that it has pressed least, which takes it into every corner of the game.
class Monkey {
public:
    /// `game` has been started.
    Monkey(GameDriver& game, uint64_t seed);

    void Play(double gameSeconds);
    /// Lets go, and then does only what a sensible player would to get to the open library, with
    /// the tutorial behind it. Throws when there is no way.
    void GoHome();

    double SecondsPlayed() const { return _earlierSeconds + Time::Now(); }
    int Takes() const { return _watchdog.takes; }
    /// How often each control was pressed, by "parent/name".
    const std::map<std::string, int>& Presses() const { return _presses; }
    /// The last things it did.
    std::string Trail() const;

private:
    struct Control {
        std::string name;
        Rect area;
        bool isButton = false;
    };

    // What it does
    void TapControl();
    void TapTwoControls();
    void HoldControl();
    void LongPressControl();
    void PickSong();
    void DragControl();
    void PressAnywhere();
    void MovePointer();
    void LiftPointer();
    void PlayPhrase();
    void FinishTake();
    void TurnWheel();
    void PressKey();
    void TypeText();
    void CopyText();
    void Resize();
    void LoseFocus();
    void LeaveForAWhile();
    void Stall();
    void Listen();
    void Rest();
    void Draw();
    void Restart();

    /// Those that a finger would hit now.
    static std::vector<Control> Controls(std::string_view prefix = "");
    /// Anywhere when there is no control.
    Vec2 AimAtControl();
    Vec2 Anywhere();
    int Down(Vec2 point);
    void Move(int pointer, Vec2 point);
    void Up(int pointer, bool cancelled = false);
    void LongPress(Vec2 point);
    void LetGo();
    void Frame(double seconds, Host::Drawing drawing = Host::Drawing::Skip);
    void Frames(int count);
    void Note(std::string what);

    bool Chance(float share) { return _random.NextFloat() < share; }
    template <class Range>
    auto OneOf(const Range& range) {
        return *std::next(std::begin(range), _random.RangeInt(0, int(std::size(range))));
    }
    /// An index, each as likely as its weight.
    size_t Weighted(const std::vector<float>& weights);

    GameDriver& _game;
    Watchdog _watchdog;
    SeededRandom _random;
    std::map<int, Vec2> _pointers;  ///< those that are down
    std::map<std::string, int> _presses;
    std::deque<std::string> _trail;
    double _earlierSeconds = 0;  ///< of the runs before this one
};

}  // namespace Velmora::Testing
