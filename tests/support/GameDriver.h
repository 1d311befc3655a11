#pragma once

#include "support/Driver.h"

namespace Velmora::Testing {

struct Following {
    double sloppiness = 0;  ///< seconds: the notes come this early and this late by turns
    /// Breaks off as soon as this holds, with the fingers where they are.
    std::function<bool()> until;
    float height = 0.7f;  ///< where the finger lands on a hole, from 0 at its bottom to 1
};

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
    /// Whether its row in the library takes a press. Leaves the library closed.
    bool CanChoose(std::string_view name);

    /// Plays the rest of the running take's chart with one finger and a thumb on the breath button,
    /// and waits for the take to end and the camera to come back.
    void FollowTheChart(const Following& how = {});
    /// Records every chapter from the playhead's on.
    void RecordSong(const Following& how = {});
    /// Presses play, and listens until playback stops or pauses, or for `mostSeconds`.
    std::vector<float> HearPlayback(double mostSeconds = 600);

    /// The name of the open page of the tutorial or the help; empty when there is none.
    std::string TutorialPage() const;
    /// Presses the lit control, or else the page's own button, and lets the screen settle.
    void TurnTutorialPage();
    /// Does by touch whatever the tutorial asks, from wherever it is, to its end or `until`.
    void PlayTutorial(const std::function<bool()>& until = {});

private:
    void PlayNote(int column, bool draw, float height);
    void Lift(std::optional<int>& finger);

    std::optional<int> _holeFinger, _breathThumb;
};

}  // namespace Velmora::Testing
