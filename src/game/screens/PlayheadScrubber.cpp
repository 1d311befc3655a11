/*
 * Turns a touch on the track into a song time and seeks there, pausing playback for as long as a
 * finger is down. Presses are counted, so playback resumes when the last finger lifts.
 */
#include "game/screens/PlayheadScrubber.h"

#include "game/services/RecordingServices.h"
#include "game/services/TutorialGates.h"

namespace Velmora::Recording::UI {

using namespace RecordingServices;

namespace {

bool CanScrub() {
    return !Tutorial::TutorialGates::RequiresFullPlayback() && Ready();
}

}  // namespace

void PlayheadScrubber::OnPointerDown(const PointerEvent& pointer) {
    ++_fingers;
    if (CanScrub() && Is(RecordingState::Playing)) {
        // Set here but never cleared by a press, so a second finger that finds playback paused
        // doesn't lose the flag.
        _wasPlaying = true;
        Session()->PausePlayback();
    }
    SeekToPointer(pointer);
}

void PlayheadScrubber::OnPointerUp(const PointerEvent&) {
    _fingers = std::max(_fingers - 1, 0);
    if (_fingers > 0) return;
    // The flag is cleared even when scrubbing is no longer allowed, so it can't resume playback
    // after a later press.
    if (std::exchange(_wasPlaying, false) && CanScrub()) Session()->ResumePlayback();
}

void PlayheadScrubber::SeekToPointer(const PointerEvent& pointer) {
    if (!CanScrub() || !track) return;
    const std::optional<Vec2> local = track->ScreenToLocal(pointer.position);
    const Rect area = track->LocalRect();
    if (!local || area.Width() <= 0) return;
    Session()->SeekTo(FractionToSongTime(Clamp01((local->x - area.min.x) / area.Width())));
}

double PlayheadScrubber::FractionToSongTime(float fraction) {
    const int count = Clock() ? Clock()->ChapterCount() : 0;
    if (count <= 0) return 0;
    const float x = float(count) * fraction;
    // With 4 chapters, 0.625 gives x = 2.5: halfway through chapter 2. A fraction of 1 gives x =
    // 4, which is clamped to chapter 3 and lands on its end.
    const int chapter = Clamp(FloorToInt(x), 0, count - 1);
    const ChapterSpan span = Clock()->GetChapter(chapter);
    return span.start + span.Length() * Clamp01(x - float(chapter));
}

}  // namespace Velmora::Recording::UI
