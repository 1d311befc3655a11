#pragma once

#include "support/Driver.h"

namespace Velmora::Testing {

/// Plays the whole game, as `build/tolvane` runs it. `Start` alone begins as a new player does.
class GameDriver : public Driver {
public:
    GameDriver();

    /// As a player who has seen the opening and finished the tutorial, and whose save also holds
    /// `saveMembers` (such as `"completed":["a"]`); returns once the game takes presses.
    void StartAsRegular(std::string_view saveMembers = {});
    /// Quits, starts again on the same data folder, and waits until the game takes presses.
    void Restart();
    /// Until the opening is over.
    void WaitUntilReady();

    /// Opens the library if need be, and scrolls to the row of the song with that untranslated
    /// name, or to "New Song" or "Import".
    SceneObject& LibraryRow(std::string_view name);
    /// Taps its row, and waits for the list to close.
    void Choose(std::string_view name);
    /// Makes, and so selects, one of the player's own songs.
    void NameNewSong(std::string name);
};

}  // namespace Velmora::Testing
