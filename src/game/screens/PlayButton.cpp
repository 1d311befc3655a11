/*
 * Maps one button to play, pause or resume, depending on the session's state. State events choose
 * the icon, while Update polls whether the button is available and dims it. OnClick checks the
 * conditions again for itself.
 */
#include "game/screens/PlayButton.h"

#include "game/screens/Controls.h"
#include "game/screens/SongSelector.h"
#include "game/services/RecordingServices.h"
#include "game/services/TutorialGates.h"

namespace Velmora::Recording::UI {

using namespace RecordingServices;
using namespace Tutorial;

void PlayButton::Awake() {
    if (!playPauseButton) return;
    Wire(playPauseButton, this, &PlayButton::OnClick);
    _group = playPauseButton->Object().GetOrAdd<CanvasGroup>();
    if (!iconImage) iconImage = ImageOf(playPauseButton);
}

void PlayButton::OnEnable() {
    Core::EventBus::Listen(this, &PlayButton::OnStateChanged);
    // An empty value equals neither true nor false, so the next Update applies the dimming
    // whatever it was before.
    _dimApplied.reset();
    Refresh(Ready() ? Session()->State() : RecordingState::Idle);
}

void PlayButton::Refresh(RecordingState state) {
    SetSprite(iconImage, state == RecordingState::Playing ? pauseSprite : playSprite);
}

void PlayButton::Update() {
    // The tutorial blocks the button only during protected playback; once paused, it can be used
    // to go on.
    const bool available = AnyChapterRecorded() && !TutorialPauseBlocked();
    if (std::exchange(_dimApplied, available) == available) return;
    if (playPauseButton) playPauseButton->interactable = available;
    if (_group) _group->alpha = available ? 1 : disabledAlpha;
}

bool PlayButton::TutorialPauseBlocked() {
    return TutorialGates::IsPlaybackProtected() && Is(RecordingState::Playing);
}

void PlayButton::OnClick() {
    const SongSelector* selector = SongSelector::Active();
    if ((selector && selector->IsOpen()) || !Ready() || TutorialPauseBlocked()) return;

    IRecordingService& session = *Session();
    const bool resting = Is(RecordingState::Idle) || Is(RecordingState::Paused);
    // When the gate demands a full hearing, a paused song doesn't resume. Paused at 30 s, it goes
    // back to 0 and plays from there, so the seek has to come first.
    if (resting && TutorialGates::RequiresFullPlayback()) {
        session.SeekTo(0);
        return session.PlayAll();
    }
    switch (session.State()) {
        case RecordingState::Paused: return session.ResumePlayback();
        case RecordingState::Playing: return session.PausePlayback();
        case RecordingState::Idle: return session.PlayAll();
        case RecordingState::Recording: return;
    }
}

}  // namespace Velmora::Recording::UI
