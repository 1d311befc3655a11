/*
 * Walks the sorted notes with a cursor and keeps the sounding ones in `_active` until their stop
 * times. Tick starts what is due and then ends what has run out, so a late tick catches up on
 * skipped notes. SeekTo and Rewind silence the active notes before they move the cursor. Starts
 * and stops are published, and a listener may call back in the middle of a tick.
 */
#include "game/recording/TrackPlayer.h"

#include <algorithm>

#include "game/audio/IAudioService.h"
#include "game/core/Events.h"

namespace Velmora::Recording {

using namespace Core;

TrackPlayer::TrackPlayer(std::vector<PerformanceNote> notes, Audio::IAudioService* audio,
                         double maxSustainSeconds)
    : _notes(std::move(notes)), _audio(audio), _maxSustain(maxSustainSeconds) {}

void TrackPlayer::Tick(double songTime) {
    while (_cursor < _notes.size() && songTime >= _notes[_cursor].Time) StartOne(_notes[_cursor++]);

    // Whoever hears a stop may seek or stop playback, which empties the list.
    for (size_t i = _active.size(); i-- > 0;) {
        if (i >= _active.size() || songTime < _active[i].StopTime) continue;
        // Copied and erased before the stop is announced, so that a listener who seeks cannot stop
        // the same note twice.
        const Active ended = _active[i];
        _active.erase(_active.begin() + ptrdiff_t(i));
        StopOne(ended);
    }
}

void TrackPlayer::SeekTo(double songTime) {
    // With notes at 1, 3 and 5, a seek to 3 plays the second next. A seek to 3.5 goes on to the
    // third, and a long note from 3 stays silent.
    SilenceActive();
    _cursor = size_t(std::ranges::lower_bound(_notes, songTime, {}, &PerformanceNote::Time) -
                     _notes.begin());
}

void TrackPlayer::Rewind() {
    SilenceActive();
    _cursor = 0;
}

void TrackPlayer::SilenceActive() {
    for (const Active& active : std::exchange(_active, {})) StopOne(active);
}

void TrackPlayer::PauseActive() {
    if (!_audio) return;
    for (const Active& active : _active) _audio->Pause(active.PlayingId);
}

void TrackPlayer::ResumeActive() {
    if (!_audio) return;
    for (const Active& active : _active) _audio->Resume(active.PlayingId);
}

void TrackPlayer::StartOne(const PerformanceNote& note) {
    const float velocity = note.SoundingVelocity();
    const PlayingId id = _audio ? _audio->Post(note.AudioEvent, velocity) : 0;
    const double length = note.Duration > 0 ? note.Duration : MinVisualSeconds;
    // With a limit of 2, a note at 10 lasting 5 stops at 12 with the longer fade; one lasting 1.5
    // stops at 11.5 with the usual one.
    const bool capped = _maxSustain > 0 && _maxSustain < length;
    // The pointer into `_notes` holds because that list is const and never reallocates.
    _active.push_back({&note, id, note.Time + (capped ? _maxSustain : length),
                       capped ? CappedFadeMs : StopFadeMs});
    EventBus::Publish(PerformanceNoteEvent{note.AudioEvent, note.InputId, id, NotePhase::Start,
                                           NoteSource::Playback, velocity});
}

void TrackPlayer::StopOne(const Active& active) {
    if (_audio) _audio->Stop(active.PlayingId, active.FadeMs);
    EventBus::Publish(PerformanceNoteEvent{active.note->AudioEvent, active.note->InputId,
                                           active.PlayingId, NotePhase::Stop, NoteSource::Playback,
                                           1});
}

}  // namespace Velmora::Recording
