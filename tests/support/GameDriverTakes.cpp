/*
 * Plays and hears takes by touch, timed by the song's clock. `RecordSong` starts one take per
 * chapter and hands each to `FollowTheChart`, which asks `NotesAhead` what is left and then
 * alternates between waiting for a time and moving a finger. The held fingers live in the driver,
 * so they outlast a call that breaks off.
 */
#include "game/progress/GameManager.h"
#include "game/score/BakedChart.h"
#include "game/services/RecordingServices.h"
#include "music/tracks/PlaybackCompaction.h"
#include "support/GameDriver.h"

namespace Velmora::Testing {

using namespace Recording;

namespace {

constexpr double LongestTakeSeconds = 300;

bool IsRecording() {
    return RecordingServices::Is(RecordingState::Recording);
}

/// What the running take has still to play, each `hit` moved to when the finger lands.
std::vector<Score::Baked> NotesAhead(double sloppiness) {
    Score::BakedChart chart = Score::BakedChart::Bake(Game::GameManager::SelectedSong());
    const double now = RecordingServices::SongTime();
    const int chapter = PlaybackCompaction::ChapterOf(chart.chapterStarts, now);
    // Sorted out by the charted times, before sloppiness moves them, so a note just ahead is not
    // lost for being played early.
    std::erase_if(chart.notes, [&](const auto& n) { return n.chapter != chapter || n.hit < now; });
    // With a sloppiness of 0.05, note 0 lands 0.05 s late and note 1 as much early.
    for (Score::Baked& note : chart.notes) note.hit += note.index % 2 ? -sloppiness : sloppiness;
    return chart.notes;
}

}  // namespace

void GameDriver::FollowTheChart(const Following& how) {
    if (!IsRecording()) throw std::runtime_error("No take is running.");
    const auto brokenOff = [&] { return how.until && how.until(); };
    // Until the coming frame is the one nearest to that time.
    const auto reach = [&](double songTime) {
        WaitUntil(
            [&] {
                // With frames of 0.02 s and a target of 2.00, this stops at 1.97 or soon after, so
                // the coming frame falls between 1.99 and 2.01.
                return brokenOff() || !IsRecording() ||
                       RecordingServices::SongTime() + 1.5 * frameSeconds >= songTime;
            },
            LongestTakeSeconds);
        // False tells the loop below to give up: the caller broke off or the take is over.
        return !brokenOff() && IsRecording();
    };

    const std::vector<Score::Baked> notes = NotesAhead(how.sloppiness);
    for (size_t i = 0; i < notes.size(); ++i) {
        // One finger plays all the notes, so it must leave the last hole before it can land on the
        // next. The thumb stays down until the breath turns.
        Lift(_holeFinger);
        if (!reach(notes[i].hit)) break;
        PlayNote(notes[i].column, notes[i].dir == BreathDirection::Draw, how.height);
        const double nextHit = i + 1 < notes.size() ? notes[i + 1].hit : Score::Baked::None;
        // A note that runs into the next is let go two frames early, which leaves time to lift and
        // press again, even on the same hole.
        if (!reach(std::min(notes[i].tailEnd, nextHit - 2 * frameSeconds))) break;
    }
    if (brokenOff()) return;
    Lift(_holeFinger);
    Lift(_breathThumb);
    // The end of the take is not enough: `RecordSong` taps again at once, and the camera's blocker
    // must be gone by then.
    WaitUntil([&] { return brokenOff() || (!IsRecording() && !TryFind("Camera Move Blocker")); },
              LongestTakeSeconds);
}

void GameDriver::RecordSong(const Following& how) {
    const int last = RecordingServices::Clock()->ChapterCount() - 1;
    for (bool wasLast = false; !wasLast && !(how.until && how.until());) {
        Tap("Record");
        if (TryFind("Overwrite Dialog")) Tap("Overwrite Dialog/Confirm");
        // Read while the take has just begun, because by its end the song time has moved on. With
        // four chapters, `last` is 3.
        wasLast =
            RecordingServices::SongTime() >= RecordingServices::Clock()->GetChapter(last).start;
        FollowTheChart(how);
    }
}

std::vector<float> GameDriver::HearPlayback(double mostSeconds) {
    return Hear([&] {
        Tap("Play");
        // Checked right after the tap, so that a refused press throws instead of passing for a
        // silent recording.
        if (!RecordingServices::Is(RecordingState::Playing)) {
            throw std::runtime_error("Playback did not start.");
        }
        const double end = Time::Now() + mostSeconds;
        while (Time::Now() < end && RecordingServices::Is(RecordingState::Playing)) Step();
    });
}

/// The breath changes first, within the frame, so that the hole sounds only the note meant.
void GameDriver::PlayNote(int column, bool draw, float height) {
    // A held thumb draws and a lifted one blows, so notes in the same direction leave it alone.
    if (draw && !_breathThumb) _breathThumb = QueuePress(PointOn(Find("Breath")));
    if (!draw && _breathThumb) QueueRelease(*std::exchange(_breathThumb, std::nullopt));
    _holeFinger = Press(PointOn(Find(fmt::format("Hole {}", column + 1)), {0.5f, height}));
}

void GameDriver::Lift(std::optional<int>& finger) {
    // The finger is forgotten as it is released, so lifting it twice does nothing.
    if (finger) Release(*std::exchange(finger, std::nullopt));
}

}  // namespace Velmora::Testing
