/*
 * Turns the recording state into a caption: playing shows it, idle hides it and a pause leaves it
 * alone. `_shown` stays set through a pause, so resuming does not bring the caption up a second
 * time; hiding clears it for the next playback. The routines share one handle, so a show and a
 * fade-out do not write the group's alpha together.
 */
#include "game/presentation/SongTitleDisplay.h"

#include "game/presentation/Sequence.h"
#include "game/presentation/TitleStamps.h"
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Game {

using namespace Recording;

void SongTitleDisplay::Awake() {
    Vanish();
    // A stamp already on the object is kept, with its own settings.
    if (!titleText || Object().Get<SongTitleFocusStamp>()) return;
    auto& stamp = Object().Add<SongTitleFocusStamp>();
    stamp.Bind(titleText, titleGroup);
    stamp.defocusMeters = titleDefocusMeters;
}

void SongTitleDisplay::OnEnable() {
    Core::EventBus::Listen(this, &SongTitleDisplay::OnStateChanged);
    // Enabled in mid-playback, the caption counts as shown and stays hidden until the next
    // playback.
    Core::EventBus::Listen(this, &SongTitleDisplay::OnSongChanged);
    Apply(RecordingServices::Ready() ? RecordingServices::Session()->State() : RecordingState::Idle,
          true);
}

void SongTitleDisplay::OnDisable() {
    _shown = false;
    Vanish();
}

void SongTitleDisplay::OnSongChanged(const Core::SongChangedEvent& e) {
    // The name is kept even while nothing shows, for the next caption.
    _songName = e.DisplayName;
    if (_shown) SetText(_songName);
}

void SongTitleDisplay::Apply(RecordingState state, bool instant) {
    switch (state) {
        case RecordingState::Playing: return Show(instant);
        case RecordingState::Recording: return showWhileRecording ? Show(instant) : Hide(instant);
        case RecordingState::Paused: return;
        case RecordingState::Idle: return Hide(instant);
    }
}

void SongTitleDisplay::PreviewShow() {
    _shown = false;
    Show(false);
}

void SongTitleDisplay::Show(bool instant) {
    if (std::exchange(_shown, true)) return;
    SetText(CurrentSongName());
    if (titleGroup) instant ? Vanish() : StartRoutine(ShowRoutine());
}

void SongTitleDisplay::Hide(bool instant) {
    _shown = false;
    // A caption that is still waiting out its delay must not appear after all.
    const bool visible = titleGroup && titleGroup->Object().ActiveSelf();
    // The group is inactive until the delay ends, so hiding during it goes straight to `Vanish`,
    // which stops the waiting routine.
    instant || !visible ? Vanish() : StartRoutine(FadeOutRoutine());
}

void SongTitleDisplay::Vanish() {
    StopRoutine(_routine);
    if (!titleGroup) return;
    titleGroup->alpha = 0;
    titleGroup->Object().SetActive(false);
}

void SongTitleDisplay::SetText(const std::string& name) {
    if (titleText && !name.empty()) titleText->text = name;
}

const std::string& SongTitleDisplay::CurrentSongName() {
    const Songs::SongDefinition* song = GameManager::SelectedSong();
    // Only a stand-by until a song event brings its display name.
    if (_songName.empty() && song) _songName = song->displayName;
    return _songName;
}

void SongTitleDisplay::StartRoutine(Routine routine) {
    StopRoutine(_routine);
    _routine = Component::StartRoutine(std::move(routine));
}

Routine SongTitleDisplay::ShowRoutine() {
    co_await Sequence::Hold(showDelaySeconds);
    co_await Sequence::Present(titleGroup, fadeInSeconds, holdSeconds, fadeOutSeconds);
}

Routine SongTitleDisplay::FadeOutRoutine() {
    // Starts from the present alpha: a caption caught fading in at 0.4 goes from 0.4 to 0 without
    // a jump.
    co_await Sequence::Fade(titleGroup, titleGroup->alpha, 0, fadeOutSeconds);
    Vanish();
}

}  // namespace Velmora::Game
