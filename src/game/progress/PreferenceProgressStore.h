#pragma once

#include <map>
#include <set>

#include "game/progress/IProgressStore.h"

namespace Velmora::Game {

/// Keeps the saved game in memory, and whole as JSON under one preference key.
class PreferenceProgressStore final : public IProgressStore {
public:
    static constexpr std::string_view SaveKey = "Tolvane.Save";
    /// Completed song ids joined by ';', as early versions kept them. Only ever read.
    static constexpr std::string_view Key = "Tolvane.CompletedSongs";

    /// Loads the save. One that cannot be read whole is copied to the data folder, once, and play
    /// goes on from what could be read of it. Until it has been copied it is not written over.
    PreferenceProgressStore();

    bool IsCompleted(const std::string& songId) const override;
    void MarkCompleted(const std::string& songId) override;

    int TutorialChapterDone() const override { return _data.tutorialChapterDone; }
    void MarkTutorialChapterDone(int chaptersDone) override;
    int TutorialPageChapter() const override { return _data.tutorialPageChapter; }
    int TutorialPageIndex() const override { return _data.tutorialPageIndex; }
    void SaveTutorialPage(int chapter, int page) override;

    bool OpeningSeen() const override { return _data.openingSeen; }
    void MarkOpeningSeen() override;
    bool CreditsSeen() const override { return _data.creditsSeen; }
    void MarkCreditsSeen() override;

    const std::string& LastSongId() const override { return _data.lastSongId; }
    void SetLastSong(const std::string& songId) override;

    const std::vector<SavedCustomSong>& CustomSongs() const override { return _data.customSongs; }
    const SavedCustomSong& AddCustomSong(std::string displayName, float bpm,
                                         std::vector<SavedChartNote> chartNotes) override;
    void RemoveCustomSong(const std::string& songId) override;

    bool LoadTrack(const std::string& songId, Recording::InstrumentTrack& into) const override;
    void SaveTrack(const std::string& songId, const Recording::InstrumentTrack& track) override;

    std::optional<SetAsideSave> SetAside() const override;

private:
    void MergeLegacyCompleted();
    std::string NextCustomSongId();
    void PersistCompleted();
    /// Drops the tracks that `_tracks` no longer names.
    void RebuildTracks();
    /// Publishes a `SaveWrittenEvent`.
    void Persist();

    std::string _unkeptDamage;  ///< the stored text, damaged and not yet copied; set before `_data`
    std::optional<SetAsideSave> _setAside;  ///< with no copy while `_unkeptDamage` waits; ditto
    SaveData _data;
    std::set<std::string> _completed;
    std::map<std::string, size_t> _tracks;  ///< by song id, a place in `_data.tracks`
};

}  // namespace Velmora::Game
