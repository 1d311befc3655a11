/*
 * Runs the song library's popups: the list, naming a new song, and sharing or deleting one of the
 * player's own. Opening one of the later popups hides the list. The song in question is held in
 * `_pendingAction` or `_pendingDelete` while its popup is open, and closing the popup clears it.
 * The library button shows in the overview and gives way to the selected song's display in the
 * close-up. While playback is protected by the tutorial, the button is locked and the list cannot
 * be toggled.
 */
#include "game/screens/SongSelector.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "game/localization/L.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/LocalizedText.h"
#include "game/progress/GameManager.h"
#include "game/progress/HumChartFeature.h"
#include "game/screens/Controls.h"
#include "game/screens/SongShareUi.h"
#include "game/screens/VoiceChartRecorder.h"
#include "game/services/RecordingServices.h"
#include "game/services/TutorialGates.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Recording::UI {

using namespace Game;
using namespace Songs::Share;
using namespace Songs::Voice;
using Core::EventBus;
using Tutorial::TutorialGates::IsPlaybackProtected;

namespace {

Ref<SongSelector> active;

// Without a stage director the view counts as the overview.
bool InCloseUp() {
    return StageDirector::HasInstance() && !StageDirector::Instance()->IsOverview();
}

/// Null, after a warning, when there is none.
SongShareUi* ShareScreen() {
    if (SongShareUi* screen = SongShareUi::Active()) return screen;
    Log::Warning("[SongSelector] 场景里没有 SongShareUi(跑一次 Tolvane > Add Song Share UI)。");
    return nullptr;
}

}  // namespace

SongSelector* SongSelector::Active() {
    return active;
}

void SongSelector::Awake() {
    ClaimSongLabels();
    Wire(mainButton, this, &SongSelector::TogglePopup);
    Wire(nameConfirmButton, this, &SongSelector::ConfirmNewCustomSong);
    Wire(nameCancelButton, this, &SongSelector::CloseNamePopup);
    if (nameInput) nameInput->onValueChanged.Add(*this, [this] { UpdateNameCount(); });
    Wire(deleteConfirmButton, this, &SongSelector::ConfirmDeleteCustomSong);
    Wire(deleteCancelButton, this, &SongSelector::CloseDeletePopup);
    Wire(actionShareButton, this, &SongSelector::ShareFromActionPopup);
    Wire(actionDeleteButton, this, &SongSelector::DeleteFromActionPopup);
    Wire(actionCancelButton, this, &SongSelector::CloseActionPopup);
    // Hidden here, so the popups start closed however the scene has them set.
    for (SceneObject* part : {popup, namePopup, deletePopup, actionPopup}) SetShown(part, false);
}

void SongSelector::OnEnable() {
    active = this;
    // Repeated after Awake, so that a LocalizedText enabled in the meantime is switched off again.
    ClaimSongLabels();
    Listen(LocalizationSettings::SelectedLocaleChanged(),
           [this](const std::string&) { OnLocaleChanged(); });
    if (!HumChartFeature::Enabled) SetShown(voiceRecorder, false);
    EventBus::Listen(this, &SongSelector::OnSongChanged);
    EventBus::Listen(this, &SongSelector::OnStageFocusStarted);
    EventBus::Listen(this, &SongSelector::OnStageFocusChanged);
    // The events report only later changes, so the present view is read once here.
    ApplySelectedMode(InCloseUp());
}

void SongSelector::OnDisable() {
    // Update no longer runs while disabled, so the lock is released here and the button gets its
    // earlier state back.
    SetTutorialLock(false);
    // Another selector may have been enabled in the meantime; its claim is left alone.
    if (active == this) active = nullptr;
}

void SongSelector::Update() {
    SetTutorialLock(IsPlaybackProtected());
}

// Called on each update but acts only when the lock changes, so the button's state is saved once,
// on locking. A button that was already off before the lock is still off after it.
void SongSelector::SetTutorialLock(bool locked) {
    if (!mainButton || std::exchange(_tutorialButtonLocked, locked) == locked) return;
    if (locked) _mainButtonWasInteractable = mainButton->interactable;
    mainButton->interactable = !locked && _mainButtonWasInteractable;
}

// An enabled LocalizedText could write its own text over the song's name, so those on the two song
// labels are disabled.
void SongSelector::ClaimSongLabels() {
    for (const Text* label : {mainLabel, selectedMainLabel}) {
        if (!label) continue;
        for (auto* localized : label->Object().GetAll<LocalizedText>())
            localized->SetEnabled(false);
    }
}

void SongSelector::RefreshSongLabels() {
    const SongDefinition* song = GameManager::SelectedSong();
    SetText(mainLabel, song ? L::SongName(song) : L::Get("UI", "ui.library", "Library"));
    SetText(selectedMainLabel, L::SongName(song));
}

void SongSelector::ApplySelectedMode(bool focused) {
    SetShown(mainButton, !focused);
    SetShown(selectedMainUi, focused);
    RefreshSongLabels();
}

void SongSelector::OnSongChanged(const Core::SongChangedEvent&) {
    RefreshSongLabels();
    HighlightCurrent();
}

void SongSelector::OnLocaleChanged() {
    RefreshSongLabels();
    for (const Opt& option : _options) {
        // Rows that stand for no song are passed over.
        if (option.song) SetText(option.label, RowText(option));
    }
}

bool SongSelector::IsOpen() const {
    return IsShown(popup) || IsShown(namePopup) || IsShown(deletePopup) || IsShown(actionPopup);
}

void SongSelector::Close() {
    SetShown(popup, false);
    // Also cancels a voice recording in progress, when that feature is on.
    CloseNamePopup();
    CloseDeletePopup();
    CloseActionPopup();
}

// Never closes an open list, which a bare toggle would do. The toggle's own conditions still hold,
// so the list may stay closed.
void SongSelector::OpenForTutorial() {
    if (!IsShown(popup)) TogglePopup();
}

void SongSelector::TogglePopup() {
    const bool busy = RecordingServices::Is(RecordingState::Recording) ||
                      RecordingServices::Is(RecordingState::Playing);
    // Refuses closing as well as opening: during a take, during playback or in the close-up, the
    // button leaves the list as it is.
    if (IsPlaybackProtected() || !popup || busy || InCloseUp()) return;
    if (IsShown(popup)) return popup->SetActive(false);
    CloseNamePopup();
    CloseDeletePopup();
    // Fills the list before it is shown, on each opening, so it reflects the songs there are now.
    Populate();
    popup->SetActive(true);
}

// Naming a new song

void SongSelector::OpenNamePopup() {
    SetShown(popup, false);
    if (!namePopup) return;
    namePopup->SetActive(true);
    if (nameInput) {
        nameInput->SetValue("");
        nameInput->Focus();
    }
    // Sets the count for the emptied field directly, without relying on SetValue to notify.
    UpdateNameCount();
    // The recorder's session lasts as long as the popup: CloseNamePopup cancels it, after a
    // confirmed name as well.
    if (HumChartFeature::Enabled && voiceRecorder) voiceRecorder->Begin();
}

void SongSelector::UpdateNameCount() {
    if (!nameInput) return;
    // Counts characters, not bytes: a name of two Chinese characters counts as 2, though it takes
    // 6 bytes in UTF-8.
    SetText(nameCountLabel,
            fmt::format("{}/{}", Utf8::Length(nameInput->Value()), nameInput->characterLimit));
}

void SongSelector::ConfirmNewCustomSong() {
    GameManager* game = GameManager::Instance();
    if (!game || !nameInput) return;
    const HumTranscription* hum = nullptr;
    if (HumChartFeature::Enabled && voiceRecorder) {
        // Confirming does nothing while the recorder is busy; the popup stays open, and the player
        // can confirm again later.
        if (voiceRecorder->IsBusy()) return;
        hum = voiceRecorder->Result();
    }
    const std::string name(Utf8::Trim(nameInput->Value()));
    // A blank name, or a song that could not be created, leaves the popup open with the input
    // kept. The recorder's result is used before CloseNamePopup cancels the recorder.
    if (!name.empty() && game->CreateCustomSong(name, hum)) CloseNamePopup();
}

void SongSelector::CloseNamePopup() {
    if (HumChartFeature::Enabled && voiceRecorder) voiceRecorder->Cancel();
    SetShown(namePopup, false);
}

// The player's own songs

void SongSelector::OpenActionPopup(SongDefinition* song) {
    // Without an action popup the choice falls through to deletion, which still asks first; a null
    // song is dropped there.
    if (!song || !actionPopup) return OpenDeletePopup(song);
    _pendingAction = song;
    SetText(actionLabel, L::SongName(song));
    SetShown(popup, false);
    actionPopup->SetActive(true);
}

void SongSelector::ShareFromActionPopup() {
    // Copied first, because closing the popup clears `_pendingAction`.
    SongDefinition* song = _pendingAction;
    CloseActionPopup();
    if (!song) return;
    if (SongShareUi* screen = ShareScreen()) screen->ShareSong(song);
}

void SongSelector::DeleteFromActionPopup() {
    // The same order as for sharing: after the close, only this copy still knows the song.
    SongDefinition* song = _pendingAction;
    CloseActionPopup();
    OpenDeletePopup(song);
}

void SongSelector::CloseActionPopup() {
    _pendingAction = nullptr;
    SetShown(actionPopup, false);
}

// Only remembers the song and asks; the deletion itself waits for ConfirmDeleteCustomSong.
void SongSelector::OpenDeletePopup(SongDefinition* song) {
    if (!song) return;
    if (!deletePopup) {
        return Log::Warning(
            "[SongSelector] deletePopup is not wired — run Tolvane > Upgrade Song Selector "
            "(Custom Songs) and save the scene.");
    }
    _pendingDelete = song;
    SetText(deleteLabel, L::Format("UI", "ui.delete_song_confirm", "Delete \"{0}\"?",
                                   {L::IsolatedName(L::SongName(song))}));
    SetShown(popup, false);
    deletePopup->SetActive(true);
}

void SongSelector::ConfirmDeleteCustomSong() {
    GameManager* game = GameManager::Instance();
    // Has to come before the close, which clears `_pendingDelete`. Without a game manager the
    // popup simply closes and nothing is deleted.
    if (game && _pendingDelete) game->DeleteCustomSong(_pendingDelete);
    CloseDeletePopup();
}

void SongSelector::CloseDeletePopup() {
    _pendingDelete = nullptr;
    SetShown(deletePopup, false);
}

void SongSelector::BeginImport() {
    if (SongShareUi* screen = ShareScreen()) screen->BeginImport();
}

}  // namespace Velmora::Recording::UI
