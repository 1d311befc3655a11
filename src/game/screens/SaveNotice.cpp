/*
 * Turns the outcomes of saving into short toasts. OnSaveWritten only decides whether an outcome is
 * worth telling and puts it in `_waiting`; Update picks the moment, outside a take and after any
 * set-aside text is done. Both kinds of notice share one toast and label. Show records when a
 * failure was told, and OnSaveWritten reads that to keep repeats quiet.
 */
#include "game/screens/SaveNotice.h"

#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/localization/L.h"
#include "game/progress/GameManager.h"
#include "game/screens/Controls.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Game {

using Recording::UI::IsShown;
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
        case SaveOutcome::FolderFault:
            // The folder is examined when the text is made, not when the save failed. If the fault
            // is gone by then, the general message is used.
            if (const auto fault = Files::FindFolderFault(Device::Current().DataFolder())) {
                const std::string where = Files::ForPeople(fault->where);
                return fault->missingTarget
                           ? L::Format("UI", "ui.save_failed_dangling_link",
                                       "Could not save your progress: {0} is a link to {1}, "
                                       "which does not exist.",
                                       {where, Files::ForPeople(*fault->missingTarget)})
                           : L::Format("UI", "ui.save_failed_not_a_folder",
                                       "Could not save your progress: {0} is a file, not a "
                                       "folder.",
                                       {where});
            }
            break;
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

// `_waiting` and the set-aside text are kept, so what is untold can still be told after the next
// enabling.
void SaveNotice::OnDisable() {
    SetShown(toast, false);
}

// With a quiet time of 60 s, a failure shown at 0 s silences another at 30 s. A save at 40 s then
// queues "Saved." and clears the time, so a failure at 45 s is told without waiting for 60.
void SaveNotice::OnSaveWritten(const SaveWrittenEvent& e) {
    if (e.Outcome == SaveOutcome::Saved) {
        // A failure that the player has not seen yet needs no word that it is over.
        _waiting = _failureShown ? std::optional(SaveOutcome::Saved) : std::nullopt;
        _failureShown = false;
        // The player now believes that the game saves: the next failure is news.
        _failureShownAt = -std::numeric_limits<double>::infinity();
        return;
    }
    if (_waiting == SaveOutcome::Saved) _waiting.reset();
    // While a failure still waits for the end of a take, a newer one replaces it, so the latest
    // cause is told.
    if (Time::Now() - _failureShownAt >= quietSeconds) _waiting = e.Outcome;
}

void SaveNotice::Update() {
    if (!_setAsideTold) TellOfSetAside();
    // Returning here leaves `_waiting` untouched until the set-aside text has had its time.
    if (_setAside) return ShowSetAside();
    if (Time::Now() >= _hideAt) SetShown(toast, false);
    if (_waiting && !InTake()) Show(*std::exchange(_waiting, std::nullopt));
}

// Asked again on each update until there is something to tell, since the opening may still be
// running; after that, never again for this component.
void SaveNotice::TellOfSetAside() {
    const IProgressStore* save = GameManager::SavedGame();
    // The opening hides every other screen.
    const auto setAside = save && save->OpeningSeen() ? save->SetAside() : std::nullopt;
    if (!setAside) return;
    _setAsideTold = true;
    const std::string copy = Files::ForPeople(setAside->copy);
    _setAside = setAside->nothingRead
                    ? L::Format("UI", "ui.save_set_aside",
                                "Your saved progress could not be read, so the game starts "
                                "afresh. It is kept in {0}.",
                                {copy})
                    : L::Format("UI", "ui.save_partly_set_aside",
                                "Part of your saved progress could not be read. All of it is kept "
                                "in {0}.",
                                {copy});
    _setAsideLeft = setAsideSeconds;
}

void SaveNotice::ShowSetAside() {
    // Only while nothing covers it: a take, or the fade of a change of place.
    const EnvironmentSwitcher* switcher = EnvironmentSwitcher::Instance();
    if (InTake() || (switcher && switcher->IsSwitching())) return SetShown(toast, false);
    // Time counts only while nothing covers the toast. If a take begins after 5 of 12 seconds, the
    // text comes back afterwards for the remaining 7.
    _setAsideLeft -= Time::Delta();
    if (_setAsideLeft > 0) {
        if (!IsShown(toast)) Show(*_setAside, _setAsideLeft);
        return;
    }
    _setAside.reset();
    SetShown(toast, false);
}

// The failure is marked when it is shown, not when it happened, so the quiet time starts from what
// the player could see.
void SaveNotice::Show(SaveOutcome outcome) {
    if (outcome != SaveOutcome::Saved) {
        _failureShown = true;
        _failureShownAt = Time::Now();
    }
    Show(TextOf(outcome), toastSeconds);
}

void SaveNotice::Show(std::string text, float seconds) {
    if (!toast || !label) return;
    label->text = std::move(text);
    toast->SetActive(true);
    _hideAt = Time::Now() + seconds;
}

}  // namespace Velmora::Game
