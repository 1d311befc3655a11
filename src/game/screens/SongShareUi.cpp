/*
 * Turns a song into a card picture with a code, previews it, and passes both to the platform to
 * save or send. ShareSong fills _png, _payload and _fileName, which SaveToPhotos and Send then
 * read, and Close empties the first two. While _busy is set, no other share, save or import
 * starts. The same component offers to share the selected song once its playback ends, and reports
 * results in a message bar that hides itself.
 */
#include "game/screens/SongShareUi.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"
#include "game/core/EventBus.h"
#include "game/localization/L.h"
#include "game/progress/GameManager.h"
#include "game/screens/Controls.h"
#include "game/screens/SongSelector.h"
#include "game/share/SongShareFlow.h"
#include "game/songcode/SongCode.h"

namespace Velmora::Songs::Share {
namespace {

using namespace Recording::UI;
using Recording::RecordingState;

Ref<SongShareUi> active;

}  // namespace

SongShareUi* SongShareUi::Active() {
    return active;
}

void SongShareUi::Awake() {
    SetShown(sharePopup, false);
    SetShown(toast, false);
    SetShown(sharePrompt, false);
    Wire(sendButton, this, &SongShareUi::SaveToPhotos);
    Wire(shareSheetButton, this, &SongShareUi::Send);
    Wire(closeButton, this, &SongShareUi::Close);
    Wire(sharePromptButton, this, &SongShareUi::ShareFromPrompt);
    Wire(sharePromptCloseButton, this, &SongShareUi::HidePrompt);
}

void SongShareUi::OnEnable() {
    active = this;
    Core::EventBus::Listen(this, &SongShareUi::OnRecordingState);
}

void SongShareUi::OnDisable() {
    // Another instance may have been enabled since and taken over; it then stays the active one.
    if (active == this) active = nullptr;
    // Their timers stop with this component, and would leave them up for good.
    SetShown(toast, false);
    HidePrompt();
}

void SongShareUi::OnDestroy() {
    ClearPreview();
}

void SongShareUi::ShareSong(const SongDefinition* song) {
    if (!SongShare::Enabled || _busy) return;
    std::string error;
    const std::optional<SharedSong> shared = SongShare::Capture(song, error);
    if (!shared) return ShowToast(error);

    // Searches hidden objects too, and keeps the result for later shares.
    if (!card) card = FindFirst<SongShareCard>(Inactive::Include);
    if (!card) {
        Log::Warning(
            "[SongShare] 场景里没有 SongShareCard(跑一次 Tolvane > Add Song Share Card)。");
        return ShowToast(L::Get("UI", "share.card_not_ready", "The share card is not set up yet."));
    }
    std::string png = card->RenderPng(&*shared, error);
    if (png.empty()) return ShowToast(error);

    // Reached only when capture and rendering have both succeeded, so a failure above leaves the
    // data of an earlier card untouched. ShowPreview reads _png and has to come after this.
    _png = std::move(png);
    _payload = SongCode::Encode(*shared);
    _fileName = shared->name;
    ShowPreview();
    SetText(shareTitle, shared->name);
    SetText(shareStatus, L::Format("UI", "share.status_save_to_file",
                                   "The card is saved as a picture in the folder {0}, and its code "
                                   "goes to the clipboard.",
                                   {SongShareNative::CardFolder()}));
    SetShown(sharePopup, true);
}

// The old picture goes first, so that a card that fails to decode leaves the preview empty and not
// showing another song.
void SongShareUi::ShowPreview() {
    ClearPreview();
    if (!preview) return;
    if (std::optional<Bitmap> picture = ImageFile::Decode(_png)) {
        preview->texture = std::make_shared<Texture>(std::move(*picture));
    }
}

void SongShareUi::ClearPreview() {
    if (preview) preview->texture = nullptr;
}

void SongShareUi::SaveToPhotos() {
    // Close empties _png, so a press without a card does nothing.
    if (_png.empty() || _busy) return;
    SetBusy(true);
    SongShareNative::SaveToPhotos(_png, _fileName, _payload,
                                  [this](bool ok, const std::string& message) {
                                      SetBusy(false);
                                      ShowToast(message);
                                      // After a failure the popup stays open with its card, ready
                                      // for another try.
                                      if (ok) Close();
                                  });
}

void SongShareUi::Send() {
    if (_png.empty() || _busy) return;
    SetBusy(true);
    // Reports no message of its own; on failure the popup just stays open.
    SongShareNative::ShareCard(_png, _fileName, _payload, [this](bool ok) {
        SetBusy(false);
        if (ok) Close();
    });
}

// _fileName can stay, because the next ShareSong overwrites it before the card is used.
void SongShareUi::Close() {
    SetShown(sharePopup, false);
    ClearPreview();
    _png.clear();
    _payload.clear();
}

void SongShareUi::SetBusy(bool busy) {
    _busy = busy;
    if (sendButton) sendButton->interactable = !busy;
    if (shareSheetButton) shareSheetButton->interactable = !busy;
}

void SongShareUi::BeginImport() {
    if (!SongShare::Enabled || _busy) return;
    // Set directly and not through SetBusy, so the popup's buttons keep their look; their handlers
    // test _busy themselves.
    _busy = true;
    SongShareNative::PickCard([this](const auto& payload, const std::string& error) {
        _busy = false;
        // An empty error shows nothing, because ShowToast skips empty text.
        if (!payload) return ShowToast(error);
        const SongShare::ImportResult result = SongShare::Import(*payload);
        ShowToast(result.message);
        // The song list closes only when a song was really added. Any other result leaves it open
        // under the message.
        if (result.status == SongShare::ImportStatus::Added && SongSelector::Active()) {
            SongSelector::Active()->Close();
        }
    });
}

void SongShareUi::OnRecordingState(const Recording::RecordingStateChangedEvent& e) {
    // Has to run for every event, before any return, or the next comparison would use a stale
    // state. Only a change from Playing to Idle counts: going from Recording to Idle makes no
    // offer.
    const RecordingState previous = std::exchange(_prevState, e.State);
    if (e.State != RecordingState::Idle || previous != RecordingState::Playing) return;
    if (!SongShare::Enabled || IsOpen()) return;

    SongDefinition* song = Game::GameManager::SelectedSong();
    // A trial capture, whose error is dropped: a song that cannot be shared is simply not offered.
    if (std::string ignored; SongShare::Capture(song, ignored)) ShowPrompt(*song);
}

void SongShareUi::ShowPrompt(SongDefinition& song) {
    // Kept so that the button shares the song named in the prompt, even if another has been
    // selected since.
    _promptSong = song;
    SetText(sharePromptLabel,
            L::Format("UI", "share.like_this_take", "Like this take? Send \"{0}\" to a friend",
                      {L::IsolatedName(L::SongName(&song))}));
    if (!sharePrompt) return;
    sharePrompt->SetActive(true);
    // Gives a repeated prompt its full time, where the earlier timer would have hidden it too
    // soon.
    StopRoutine(_promptRoutine);
    _promptRoutine = StartRoutine(HidePromptLater());
}

Routine SongShareUi::HidePromptLater() {
    co_await WaitSeconds(promptSeconds);
    HidePrompt();
}

void SongShareUi::ShareFromPrompt() {
    // Copied first, because HidePrompt clears _promptSong.
    const Ref<SongDefinition> song = _promptSong;
    HidePrompt();
    if (song) ShareSong(song);
}

void SongShareUi::HidePrompt() {
    _promptSong = nullptr;
    SetShown(sharePrompt, false);
    StopRoutine(_promptRoutine);
}

void SongShareUi::ShowToast(const std::string& text) {
    if (text.empty()) return;
    // Without a message bar the text goes to the log.
    if (!toast || !toastLabel) return Log::Info("[SongShare] {}", text);
    toastLabel->text = text;
    toast->SetActive(true);
    // The last message's timer would otherwise cut this one short.
    StopRoutine(_toastRoutine);
    _toastRoutine = StartRoutine(HideToastLater());
}

Routine SongShareUi::HideToastLater() {
    co_await WaitSeconds(toastSeconds);
    SetShown(toast, false);
}

}  // namespace Velmora::Songs::Share
