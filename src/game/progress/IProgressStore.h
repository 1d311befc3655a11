#pragma once

#include <filesystem>
#include <optional>

#include "game/progress/SaveData.h"
#include "music/tracks/InstrumentTrack.h"

namespace Velmora::Game {

/// A saved game that could not be read whole, and was copied before anything was written over it.
struct SetAsideSave {
    std::filesystem::path copy;
    bool nothingRead = false;  ///< so play began afresh; else what could be read was loaded
};

/// Everything the game remembers between runs. A change is written at once; an operation on an
/// empty song id does nothing.
class IProgressStore {
public:
    virtual ~IProgressStore() = default;

    virtual bool IsCompleted(const std::string& songId) const = 0;
    virtual void MarkCompleted(const std::string& songId) = 0;

    /// How many of the tutorial's chapters are finished; it only grows.
    virtual int TutorialChapterDone() const = 0;
    /// Also forgets a page that lies in a finished chapter.
    virtual void MarkTutorialChapterDone(int chaptersDone) = 0;
    /// Of the page last shown; -1 for none.
    virtual int TutorialPageChapter() const = 0;
    virtual int TutorialPageIndex() const = 0;
    virtual void SaveTutorialPage(int chapter, int page) = 0;

    virtual bool OpeningSeen() const = 0;
    virtual void MarkOpeningSeen() = 0;
    virtual bool CreditsSeen() const = 0;
    virtual void MarkCreditsSeen() = 0;

    virtual const std::string& LastSongId() const = 0;
    virtual void SetLastSong(const std::string& songId) = 0;

    /// In the order they were made.
    virtual const std::vector<SavedCustomSong>& CustomSongs() const = 0;
    /// Gives it an id that no song has had. The record lasts until the list next changes.
    virtual const SavedCustomSong& AddCustomSong(std::string displayName, float bpm,
                                                 std::vector<SavedChartNote> chartNotes) = 0;
    /// Its track goes with it.
    virtual void RemoveCustomSong(const std::string& songId) = 0;

    /// False, leaving `into` alone, when the song has no saved track.
    virtual bool LoadTrack(const std::string& songId, Recording::InstrumentTrack& into) const = 0;
    virtual void SaveTrack(const std::string& songId, const Recording::InstrumentTrack& track) = 0;

    /// Where the saved game was copied when it could not be read whole; nothing when it was read
    /// whole, or has not been copied yet.
    virtual std::optional<SetAsideSave> SetAside() const = 0;
};

}  // namespace Velmora::Game
