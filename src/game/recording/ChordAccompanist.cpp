/*
 * Plays a piano part along with a harmonica take or its playback. A change of recording state
 * builds a schedule of timed piano events, and `Update` moves a cursor through it by the song
 * clock, posting what has come due. While recording, a live note that matches the melody can push
 * the cursor ahead of the clock. The schedule must be sorted before `SeekCursor` searches it, and
 * `_active` keeps the ids of posted notes so that pausing, seeking and stopping can reach them.
 */
#include "game/recording/ChordAccompanist.h"

#include "game/audio/AudioManager.h"
#include "game/progress/GameManager.h"
#include "game/recording/RecordingSession.h"
#include "music/tracks/ChapterTiming.h"

namespace Velmora::Audio {

using namespace Core;
using namespace Recording;
using Songs::SongDefinition;

namespace {

// A step of the clock outside this range is a seek, not a frame.
constexpr double MaxStepBack = 0.05;
constexpr double MaxStepAhead = 0.3;

// Null when there is no session or it is of another class, so callers test it before use.
const RecordingSession* Session() {
    return dynamic_cast<const RecordingSession*>(RecordingServices::Session());
}

}  // namespace

void ChordAccompanist::OnEnable() {
    EventBus::Listen(this, &ChordAccompanist::OnState);
    EventBus::Listen(this, &ChordAccompanist::OnStopped);
    EventBus::Listen(this, &ChordAccompanist::OnNote);
}

void ChordAccompanist::Update() {
    const bool playback = _state == RecordingState::Playing;
    if (!playback && _state != RecordingState::Recording) return;
    if (_sched.empty() || !RecordingServices::Ready()) return;

    const double now = RecordingServices::SongTime();
    // After 10.0, a clock at 9.96 or 10.3 is still a frame, while 9.9 or 10.4 is a seek: sounding
    // notes stop and the hits in between are skipped, not played in a burst.
    if (now < _lastTime - MaxStepBack || now > _lastTime + MaxStepAhead) return SeekCursor(now);
    _lastTime = now;
    // Hits are posted early by the lead: with 0.05 at song time 10, everything up to 10.05 is
    // played.
    PlayUpTo(now +
             (playback && Session() ? Session()->PlaybackAudioLeadSeconds() : audioLeadSeconds));
}

void ChordAccompanist::OnState(const RecordingStateChangedEvent& e) {
    // `_state` must be new before `Begin`, which reads it to choose the schedule; the old state
    // tells a resumed playback from a fresh one.
    const RecordingState previous = std::exchange(_state, e.State);
    switch (_state) {
        case RecordingState::Idle: return Clear();
        case RecordingState::Recording: return Begin();
        case RecordingState::Playing:
            return previous == RecordingState::Paused ? SetNotesPaused(false) : Begin();
        case RecordingState::Paused:
            // A pause at the very start has nothing worth holding, so it stops the notes and
            // rewinds instead.
            return RecordingServices::SongTime() > 0.01 ? SetNotesPaused(true) : SeekCursor(0);
    }
}

// Lets the piano follow a player who is ahead of the clock. With a window of 0.3, a note played at
// 12.2 that matches a melody hit at 12.4 plays the schedule up to 12.41. For a late player the
// cursor has usually passed the hit, and it never moves back here, so nothing sounds twice.
void ChordAccompanist::OnNote(const PerformanceNoteEvent& e) {
    if (_state != RecordingState::Recording || e.Source != NoteSource::Live ||
        e.Phase != NotePhase::Start || followWindowSeconds <= 0 || !RecordingServices::Ready()) {
        return;
    }
    const int column = HarmonicaInputId::ColumnOf(e.InputId);
    const int direction = HarmonicaInputId::DirectionOf(e.InputId);
    if (column < 0 || direction < 0) return;

    const double now = RecordingServices::SongTime();
    const auto distance = [now](const MelodyHit& hit) { return std::abs(hit.time - now); };
    const MelodyHit* nearest = nullptr;
    for (const MelodyHit& hit : _melody) {
        if (hit.col != column || hit.dir != direction) continue;
        if (!nearest || distance(hit) < distance(*nearest)) nearest = &hit;
    }
    if (nearest && distance(*nearest) <= followWindowSeconds) PlayUpTo(nearest->time + 0.01);
}

void ChordAccompanist::Begin() {
    _sched.clear();
    _melody.clear();
    if (const SongDefinition* song = Game::GameManager::SelectedSong()) {
        const bool written = PianoPart::IsWritten(*song);
        if (_state == RecordingState::Recording) {
            // Without a written part the schedule stays empty and recording has no piano.
            if (written) BakeRecording(*song);
        } else if (RecordingServices::Ready()) {
            written ? BakePlayback(*song) : BakeAutoChords(*song);
        }
    }
    // `SeekCursor` searches by halves and needs this order; a stable sort keeps notes of one
    // moment in the order they were added.
    std::ranges::stable_sort(_sched, {}, &Hit::time);
    SeekCursor(RecordingServices::SongTime());
}

void ChordAccompanist::BakeRecording(const SongDefinition& song) {
    const std::vector<double> starts = ChapterStarts(song.SegmentSeconds());
    // The extra millisecond places a clock that stands a hair before a chapter's start in that
    // chapter, not the one before.
    const int chapter =
        PlaybackCompaction::ChapterOf(starts, RecordingServices::SongTime() + 0.001);
    const ChapterTiming timing{song, chapter, starts[chapter]};

    for (const auto& note : ExpandNotes(song, recordingDensity)) {
        if (note.chapter != chapter) continue;
        _sched.push_back({timing.TakeTime(note.beat), pianoEventPrefix + note.note});
    }
    // `_melody` is filled from the chart alone, so without one `OnNote` finds nothing to follow.
    if (!song.chart) return;
    for (const Score::ChartNote& note : song.chart->notes) {
        if (note.chapter != chapter) continue;
        _melody.push_back({timing.TakeTime(note.beat), note.Column(), int(note.dir)});
    }
}

void ChordAccompanist::BakePlayback(const SongDefinition& song) {
    const IMusicClock& clock = *RecordingServices::Clock();
    const IRecordingService& session = *RecordingServices::Session();
    for (const auto& note : ExpandNotes(song, playbackDensity)) {
        // Chapters with no harmonica take are left without piano.
        if (note.chapter < 0 || note.chapter >= clock.ChapterCount() ||
            !session.IsChapterRecorded(InstrumentId::Harmonica, note.chapter)) {
            continue;
        }
        const ChapterSpan slot = clock.GetChapter(note.chapter);
        const ChapterTiming timing{song, note.chapter, slot.start, session.IntroOutroSeconds()};
        const double offset = timing.StoredOffsetOfBeat(note.beat);
        // Drops notes of an empty slot and those past its end, with a little slack: in a slot of 8
        // seconds, an offset of 8.04 stays and 8.06 goes.
        if (slot.Length() < 0.01 || offset > slot.Length() + 0.05) continue;
        _sched.push_back({slot.start + offset, pianoEventPrefix + note.note});
    }
}

void ChordAccompanist::BakeAutoChords(const SongDefinition& song) {
    // For songs with no written part: the chords are made from the notes the player recorded,
    // which only the concrete session offers.
    if (!autoChordForCustomSongs || !Session()) return;
    for (const auto& strike :
         PianoPart::Improvise(song, Session()->PlaybackNotes(),
                              {autoChordWindowSeconds, autoChordRestrikeSeconds})) {
        _sched.push_back({strike.time, pianoEventPrefix + std::string(strike.note)});
    }
}

std::vector<PianoPart::NoteEv> ChordAccompanist::ExpandNotes(const SongDefinition& song,
                                                             AccompDensity density) const {
    return PianoPart::ExpandNotes(song, density, {arpSubdivisionBeats, lastChordBeats});
}

void ChordAccompanist::Clear() {
    _sched.clear();
    _melody.clear();
    StopNotes();
}

IAudioService* ChordAccompanist::Output() const {
    return output ? output : AudioManager::Instance();
}

void ChordAccompanist::SeekCursor(double time) {
    StopNotes();
    // Finds the first hit at or after `time`, so one exactly there still plays: among 1, 2, 2 and
    // 3, seeking 2 gives place 1. Setting `_lastTime` keeps the next `Update` from taking the jump
    // for another seek.
    _cursor = size_t(std::ranges::lower_bound(_sched, time, {}, &Hit::time) - _sched.begin());
    _lastTime = time;
}

void ChordAccompanist::PlayUpTo(double time) {
    while (_cursor < _sched.size() && _sched[_cursor].time <= time) Play(_sched[_cursor++]);
}

void ChordAccompanist::Play(const Hit& hit) {
    IAudioService* audio = Output();
    if (!audio || hit.evt.empty()) return;

    // A neighbour left ringing would clash; notes struck together are meant to.
    const int midi = PianoPart::MidiOf(hit.evt);
    // Goes backwards because erasing shifts the later entries. With a damp distance of 2, a new
    // note 62 stops an earlier 60, 62 or 64 and lets 59 ring. Zero turns damping off.
    for (size_t i = _active.size(); legatoDampSemitones > 0 && midi >= 0 && i-- > 0;) {
        const ActiveNote& old = _active[i];
        if (old.midi >= 0 && old.time < hit.time - 0.0001 &&
            std::abs(old.midi - midi) <= legatoDampSemitones) {
            audio->Stop(old.id, legatoDampFadeMs);
            _active.erase(_active.begin() + ptrdiff_t(i));
        }
    }

    const PlayingId id = audio->Post(hit.evt);
    // Nothing was started, so there is nothing to stop or pause later.
    if (id == 0) return;
    _active.push_back({id, midi, hit.time});
    if (_active.size() > MaxActive) _active.erase(_active.begin());
}

void ChordAccompanist::StopNotes() {
    if (IAudioService* audio = Output()) {
        for (const ActiveNote& note : _active) audio->Stop(note.id, stopFadeMs);
    }
    _active.clear();
}

void ChordAccompanist::SetNotesPaused(bool paused) {
    IAudioService* audio = Output();
    if (!audio) return;
    // The list is kept while paused, so resuming reaches the same notes.
    for (const ActiveNote& note : _active) paused ? audio->Pause(note.id) : audio->Resume(note.id);
}

}  // namespace Velmora::Audio
