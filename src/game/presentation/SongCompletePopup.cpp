/*
 * Turns a song-completed event into a popup. The event's unlocked name picks the message, a
 * routine waits out the delay and any tutorial, and then the labels are filled and the panel is
 * shown. One handle serves both the wait before showing and the wait before hiding, so a new one
 * replaces the old.
 */
#include "game/presentation/SongCompletePopup.h"

#include "engine/base/Format.h"
#include "game/presentation/Sequence.h"

namespace Velmora::Game {
namespace {
Ref<SongCompletePopup> active;
}

SongCompletePopup* SongCompletePopup::Active() {
    return active;
}

void SongCompletePopup::OnEnable() {
    active = this;
    Core::EventBus::Listen(this, &SongCompletePopup::OnSongCompleted);
}

void SongCompletePopup::OnDisable() {
    // Another popup enabled since then keeps its place as the active one.
    if (active == this) active = nullptr;
}

void SongCompletePopup::OnSongCompleted(const Core::SongCompletedEvent& e) {
    if (e.UnlockedSongName.empty()) return ShowDelayed(e.DisplayName, allDoneText);
    // A template that cannot be formatted is shown as it stands.
    ShowDelayed(e.DisplayName,
                FormatComposite(unlockedTemplate, {e.UnlockedSongName}).value_or(unlockedTemplate));
}

void SongCompletePopup::ShowDelayed(std::string songName, std::string message) {
    StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine(std::move(songName), std::move(message)));
}

Routine SongCompletePopup::ShowRoutine(std::string songName, std::string message) {
    co_await WaitSeconds(delaySeconds);
    co_await Sequence::WaitForTutorial();
    Show(songName, message);
}

void SongCompletePopup::Show(const std::string& songName, const std::string& message) {
    Wire();
    if (titleLabel && !titleText.empty()) titleLabel->text = titleText;
    if (songLabel) songLabel->text = songName;
    if (messageLabel && !message.empty()) messageLabel->text = message;
    if (popup) popup->SetActive(true);
    if (autoHideSeconds <= 0) return;
    // When the delayed routine calls this, the handle is its own; showing is its last step, so
    // nothing is lost.
    StopRoutine(_routine);
    _routine = StartRoutine(HideLater());
}

void SongCompletePopup::Wire() {
    // Showing repeats, but the listener must be added once.
    if (std::exchange(_wired, true) || !continueButton) return;
    continueButton->onClick.Add(*this, [this] { Hide(); });
}

Routine SongCompletePopup::HideLater() {
    co_await WaitSeconds(autoHideSeconds);
    Hide();
}

void SongCompletePopup::Hide() {
    // This also cancels a popup still waiting to appear.
    StopRoutine(_routine);
    if (popup) popup->SetActive(false);
}

}  // namespace Velmora::Game
