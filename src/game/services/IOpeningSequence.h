#pragma once

namespace Velmora::Game {

/// The component that plays the opening, as the game manager sees it.
class IOpeningSequence {
public:
    /// It has what it needs, and will request the tutorial itself when it ends.
    virtual bool CanRun() const = 0;

protected:
    ~IOpeningSequence() = default;
};

}  // namespace Velmora::Game
