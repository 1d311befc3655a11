/*
 * Takes the player from the overview to the close-up and, if set to, starts a take there. OnClick
 * enters at once or first asks about overwriting, and both paths end in Enter.
 */
#include "game/screens/EnterButton.h"

#include "game/screens/Controls.h"
#include "game/screens/RecordBar.h"
#include "game/services/TutorialGates.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Recording::UI {

using Game::StageDirector;

namespace {

bool CanEnter() {
    return !Tutorial::TutorialGates::IsPlaybackProtected() && StageDirector::HasInstance() &&
           StageDirector::Instance()->IsOverview();
}

}  // namespace

void EnterButton::Awake() {
    Wire(&Object().GetOrAdd<Button>(), this, &EnterButton::OnClick);
}

void EnterButton::OnClick() {
    if (!CanEnter()) return;
    const Ref<RecordBar> bar = RecordBar::Active();
    if (!startRecording || !overwritePopup || !bar || !bar->TargetChapterRecorded()) {
        return Enter(startRecording, false);
    }
    // Playback may walk on while the question is up: the answer is for the chapter asked about.
    overwritePopup->Show(overwriteMessage, [self = Ref(this), bar, asked = bar->CurrentChapter()] {
        // The stage may have left the overview before the answer comes, so CanEnter is asked again
        // here and in Enter.
        if (bar && CanEnter()) bar->SelectChapter(asked);
        if (self) self->Enter(true, true);
    });
}

void EnterButton::Enter(bool record, bool overwrite) {
    // Focus is called before record is looked at, so a plain entry still moves to the close-up.
    if (!CanEnter() || !StageDirector::Instance()->Focus() || !record) return;
    if (RecordBar* bar = RecordBar::Active()) bar->BeginRecordingFromOverview(overwrite);
}

}  // namespace Velmora::Recording::UI
