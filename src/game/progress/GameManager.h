#pragma once

#include "game/core/Events.h"
#include "game/core/MonoSingleton.h"
#include "game/progress/IProgressStore.h"
#include "game/services/RecordingEvents.h"
#include "music/songs/SongLibrary.h"

namespace Velmora::Songs::Share {
struct SharedSong;
}
namespace Velmora::Songs::Voice {
struct HumTranscription;
}

namespace Velmora::Game {

/// Knows which songs there are, which may be chosen and which one is; owns the saved game and the
/// player's own songs. A custom song can be deleted at any time: keep a song only by `Ref`.
class GameManager final : public Core::MonoSingleton<GameManager> {
public:
    using SongDefinition = Songs::SongDefinition;
    static constexpr int MaxCustomSongs = 20;
    /// A custom song's chart is recorded at one beat a second, whatever its own tempo.
    static constexpr float CustomChartRecordBpm = 60;

    std::shared_ptr<Songs::SongLibrary> library;
    GameState startState = GameState::Recording;

    /// The instance's `CurrentSong` and `Progress`; null without an instance.
    static SongDefinition* SelectedSong();
    static IProgressStore* SavedGame();

    GameState State() const { return _state; }
    void SetState(GameState next);
    Songs::SongLibrary* Library() const { return library.get(); }
    /// Null until this wakes.
    IProgressStore* Progress() const { return _progress.get(); }
    bool ShouldShowTutorial() const;

    /// Null until a song is selected.
    SongDefinition* CurrentSong() const { return _currentSong; }
    /// Does nothing for a locked song. Selecting the current one announces it again.
    void SelectSong(SongDefinition* song);
    bool IsUnlocked(const SongDefinition* song) const;
    bool IsCompleted(const SongDefinition* song) const;
    /// The library's songs, locked ones included, and then the custom songs.
    std::vector<SongDefinition*> AllSongs() const;
    SongDefinition* FindSong(std::string_view id) const;
    /// Localised; empty when no library song follows.
    std::string NextChainSongName(const SongDefinition* song) const;

    /// In the order they were made.
    std::vector<SongDefinition*> CustomSongs() const;
    bool CanAddCustomSong() const { return _customSongs.size() < MaxCustomSongs; }
    /// Saves and selects a new song. Null for a blank name or when there is no room.
    SongDefinition* CreateCustomSong(std::string_view displayName,
                                     const Songs::Voice::HumTranscription* hummed = nullptr);
    /// Saves and selects it, ready to be played back. Null without notes or room.
    SongDefinition* ImportSharedSong(const Songs::Share::SharedSong& shared);
    /// False for any but a custom song. The first library song takes the current one's place.
    bool DeleteCustomSong(const SongDefinition* song);

private:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void Start() override;
    void OnChapterRecorded(const Recording::ChapterRecordedEvent&);

    void LoadCustomSongs();
    SongDefinition& AddCustomSong(std::string_view name, float bpm,
                                  const std::vector<Score::ChartNote>& chart);
    void BakeHummedTrack(const SongDefinition& song);
    void SaveSharedTake(SongDefinition& song, const Songs::Share::SharedSong& shared);

    GameState _state = GameState::Boot;
    Ref<SongDefinition> _currentSong;
    std::unique_ptr<IProgressStore> _progress;
    std::vector<std::unique_ptr<SongDefinition>> _customSongs;
};

}  // namespace Velmora::Game
