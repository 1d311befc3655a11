/*
 * Works out which songs are open from the saved completions instead of storing the locks. When a
 * chapter is recorded, the current song is checked for missing chapters; once none is left it is
 * marked complete, which opens the next in the library's chain, and the event names that one.
 * Starting up also asks for either the opening or the tutorial.
 */
#include "game/progress/GameManager.h"

#include "engine/base/Log.h"
#include "game/localization/L.h"
#include "game/progress/PreferenceProgressStore.h"
#include "game/services/IOpeningSequence.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Game {

using namespace Core;
using namespace Recording;
using Songs::SongDefinition;

SongDefinition* GameManager::SelectedSong() {
    return HasInstance() ? Instance()->CurrentSong() : nullptr;
}

IProgressStore* GameManager::SavedGame() {
    return HasInstance() ? Instance()->Progress() : nullptr;
}

void GameManager::OnSingletonAwake() {
    _state = startState;
    // The store has to exist before the custom songs are read from it.
    _progress = std::make_unique<PreferenceProgressStore>();
    LoadCustomSongs();
}

void GameManager::OnEnable() {
    EventBus::Listen(this, &GameManager::OnChapterRecorded);
}

void GameManager::Start() {
    // Without a library neither the opening nor the tutorial is requested.
    if (!library) {
        return Log::Warning(
            "[GameManager] 未指定 SongLibrary(选曲/解锁不可用)。"
            "跑 Tolvane > Create Default Songs 生成后拖到这里。");
    }
    const IOpeningSequence* opening = FindFirst<IOpeningSequence>();
    if (opening && dynamic_cast<const Component&>(*opening).IsActiveAndEnabled() &&
        opening->CanRun()) {
        EventBus::Publish(OpeningRequestedEvent{});
    } else {
        EventBus::Publish(TutorialRequestedEvent{});
    }
}

void GameManager::SetState(GameState next) {
    if (next == _state) return;
    // `_state` has already changed when the listeners run; the event carries the old value and the
    // new one.
    EventBus::Publish(GameStateChangedEvent{std::exchange(_state, next), next});
}

bool GameManager::ShouldShowTutorial() const {
    return _progress && _progress->TutorialChapterDone() <= 0;
}

void GameManager::SelectSong(SongDefinition* song) {
    if (!IsUnlocked(song)) return;
    // The choice is set and saved before the event, so listeners that ask for the current song get
    // the new one.
    _currentSong = song;
    if (_progress) _progress->SetLastSong(song->id);
    EventBus::Publish(SongChangedEvent{song->id, L::SongName(song), song->SegmentSeconds()});
}

bool GameManager::IsUnlocked(const SongDefinition* song) const {
    if (song && song->isCustomize) return true;
    const int index = library ? library->ChainIndexOf(song) : -1;
    // The first song of the chain is open from the start; the song at index 2 needs the one at
    // index 1 completed.
    return index == 0 || (index > 0 && IsCompleted(library->At(index - 1)));
}

bool GameManager::IsCompleted(const SongDefinition* song) const {
    return song && _progress && _progress->IsCompleted(song->id);
}

std::vector<SongDefinition*> GameManager::AllSongs() const {
    std::vector<SongDefinition*> songs = CustomSongs();
    if (library) {
        const std::vector<SongDefinition*> builtIn = library->All();
        songs.insert(songs.begin(), builtIn.begin(), builtIn.end());
    }
    return songs;
}

SongDefinition* GameManager::FindSong(std::string_view id) const {
    // Library songs come first, so one of them wins over a custom song with the same id. An empty
    // id finds nothing.
    for (SongDefinition* song : AllSongs()) {
        if (!id.empty() && song->id == id) return song;
    }
    return nullptr;
}

std::string GameManager::NextChainSongName(const SongDefinition* song) const {
    const int index = library ? library->ChainIndexOf(song) : -1;
    // `SongCompletePopup` takes an empty name to mean that there is nothing left to unlock.
    return index < 0 ? "" : L::SongName(library->At(index + 1));
}

void GameManager::OnChapterRecorded(const ChapterRecordedEvent&) {
    const SongDefinition* song = CurrentSong();
    if (!song || song->isCustomize || !RecordingServices::Ready()) return;
    // Recording a chapter of a finished song again does not announce it again.
    if (!_progress || IsCompleted(song)) return;
    // With three of four chapters recorded, the missing one ends the check here.
    for (int chapter = 0; chapter < song->SegmentCount(); ++chapter) {
        if (!RecordingServices::Session()->IsChapterRecorded(InstrumentId::Harmonica, chapter))
            return;
    }
    // Marked before the event, so listeners already find the next song open.
    _progress->MarkCompleted(song->id);
    Log::Info("[GameManager] 完成《{}》,已解锁下一首。", song->displayName);
    EventBus::Publish(SongCompletedEvent{song->id, L::SongName(song), NextChainSongName(song)});
}

}  // namespace Velmora::Game
