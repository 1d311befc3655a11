#include "game/screens/SaveNotice.h"

#include "engine/base/Time.h"
#include "game/localization/L.h"
#include "game/screens/Controls.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Game {

using Recording::UI::SetShown;

namespace {

std::string TextOf(SaveOutcome outcome) {
    switch (outcome) {
        case SaveOutcome::Saved: return L::Get("UI", "ui.saved", "Saved.");
        case SaveOutcome::DiskFull:
            return L::Get("UI", "ui.save_failed_full",
                          "Could not save your progress: the disk is full.");
        case SaveOutcome::ReadOnly:
            return L::Get("UI", "ui.save_failed_read_only",
                          "Could not save your progress: the disk is read-only.");
        case SaveOutcome::Failed: break;
    }
    return L::Get("UI", "ui.save_failed", "Could not save your progress.");
}

bool InTake() {
    const auto* session = Recording::RecordingServices::Session();
    return session && session->State() == Recording::RecordingState::Recording;
}

}  // namespace

void SaveNotice::Awake() {
    SetShown(toast, false);
}

void SaveNotice::OnEnable() {
    Core::EventBus::Listen(this, &SaveNotice::OnSaveWritten);
}

void SaveNotice::OnDisable() {
    SetShown(toast, false);
}

void SaveNotice::OnSaveWritten(const SaveWrittenEvent& e) {
    if (e.Outcome == SaveOutcome::Saved) {
        // A failure that the player has not seen yet needs no word that it is over.
        _waiting = _failureShown ? std::optional(SaveOutcome::Saved) : std::nullopt;
        _failureShown = false;
        return;
    }
    if (_waiting == SaveOutcome::Saved) _waiting.reset();
    if (Time::Now() - _failureShownAt >= quietSeconds) _waiting = e.Outcome;
}

void SaveNotice::Update() {
    if (Time::Now() >= _hideAt) SetShown(toast, false);
    if (_waiting && !InTake()) Show(*std::exchange(_waiting, std::nullopt));
}

void SaveNotice::Show(SaveOutcome outcome) {
    if (outcome != SaveOutcome::Saved) {
        _failureShown = true;
        _failureShownAt = Time::Now();
    }
    if (!toast || !label) return;
    label->text = TextOf(outcome);
    toast->SetActive(true);
    _hideAt = Time::Now() + toastSeconds;
}

}  // namespace Velmora::Game
