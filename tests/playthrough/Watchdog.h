#pragma once

#include <map>
#include <set>

#include "game/core/Events.h"
#include "game/progress/SaveData.h"
#include "game/services/RecordingEvents.h"
#include "support/GameDriver.h"

namespace Velmora::Testing {

/// What must hold however the game is played. A breach throws.
class Watchdog : public Tracked {
public:
    explicit Watchdog(GameDriver& game) : _game(game) {}

    int takes = 0;  ///< stored so far

    /// After every start of the game.
    void Attach();
    /// After every frame: the log is clean, and every note has someone holding it.
    void CheckFrame();
    /// The save on disk has every take that was made, and has lost or changed none but those that
    /// the player recorded over or deleted.
    void CheckSave();
    /// With nothing pressed: unless music is meant to be playing, the sound dies away.
    void CheckSilence();

private:
    void OnNote(const Core::PerformanceNoteEvent& e);
    void OnChapterRecorded(const Recording::ChapterRecordedEvent& e);
    void CheckKept(const Game::SavedTrack& before, const Game::SaveData& now) const;

    GameDriver& _game;
    std::map<uint32_t, Core::NoteSource> _sounding;  ///< by playing id
    std::string _saveFile;
    Game::SaveData _save;

    // Since the save was last checked
    struct Take {
        std::string songId;
        int chapter = 0;
        double from = 0, to = 0;  ///< the song time whose notes it replaces
    };
    std::vector<Take> _newTakes;
    bool _deletionOffered = false;
};

}  // namespace Velmora::Testing
