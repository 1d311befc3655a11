/*
 * Records one chapter at a time and files the result in the current song's track. A take runs from
 * BeginTake, through UpdateTake on each frame, to CommitTake, which closes held notes, has the
 * guided or the free finisher shape them, replaces the chapter's range and saves the track. Kept
 * and cancelled takes both end in GoIdle, which puts the overview layout back. `_span`,
 * `_lastChapter` and `_guided` are fixed when a take begins, and its later steps rely on them.
 */
#include "game/recording/RecordingSession.h"

#include <limits>

#include "engine/base/Log.h"
#include "game/progress/GameManager.h"
#include "music/tracks/GuidedTake.h"

namespace Velmora::Recording {

using namespace Core;
using Audio::MusicTransport;
using Game::GameManager;

namespace {

/// How far before its chapter's end a late note is kept.
constexpr double JustInsideSeconds = 0.001;

}  // namespace

// The instrument is ignored, since a song has a single track. The lookup must not add an entry: a
// new entry is what makes GetOrLoadTrack read the saved game.
bool RecordingSession::IsChapterRecorded(InstrumentId, int chapterIndex) const {
    const auto track = _tracks.find(_currentSongId);
    return track != _tracks.end() && track->second.IsChapterRecorded(chapterIndex);
}

const std::vector<PerformanceNote>& RecordingSession::GetNotes(InstrumentId) const {
    // Static, so that the returned reference stays valid when the song has no track.
    static const std::vector<PerformanceNote> none;
    const auto track = _tracks.find(_currentSongId);
    return track != _tracks.end() ? track->second.Notes : none;
}

void RecordingSession::Awake() {
    RecordingServices::SetSession(this);
}

void RecordingSession::OnEnable() {
    EventBus::Listen(this, &RecordingSession::OnSongChanged);
}

void RecordingSession::Update() {
    MusicTransport* clock = _state == RecordingState::Idle ? nullptr : Transport();
    if (!clock) return;
    if (_state == RecordingState::Recording) {
        UpdateTake(*clock);
    } else if (_state == RecordingState::Playing) {
        UpdatePlayback(*clock);
    }
}

void RecordingSession::OnDestroy() {
    _recorder.reset();
    // Another session may have registered itself since; it is left in place.
    if (RecordingServices::Session() == this) RecordingServices::SetSession(nullptr);
}

void RecordingSession::OnSongChanged(const SongChangedEvent& e) {
    // Must come before the id changes, so that the old song is wound up as itself. A take still
    // running is dropped, not stored.
    if (_state != RecordingState::Idle) GoIdle();
    _currentSongId = e.SongId;
    GetOrLoadTrack(e.SongId);
    if (MusicTransport* clock = Transport()) clock->Configure(e.SegmentSeconds);
    // Last, because it needs both the new song's track and the spans that Configure has just set.
    RefreshOverviewLayout();
}

void RecordingSession::SetState(RecordingState state) {
    _state = state;
    EventBus::Publish(RecordingStateChangedEvent{state});
}

void RecordingSession::GoIdle() {
    _recorder.reset();
    DropPlayer();
    if (MusicTransport* clock = Transport()) clock->Stop();
    RefreshOverviewLayout();
    // Announced last, so that a listener finds the player gone, the clock stopped and the overview
    // laid out.
    SetState(RecordingState::Idle);
}

MusicTransport* RecordingSession::Transport() {
    if (!_transport) _transport = MusicTransport::Instance();
    if (!_transport) _transport = Object().Get<MusicTransport>();
    if (!_transport) _transport = FindFirst<MusicTransport>();
    return _transport;
}

std::vector<double> RecordingSession::UseRecordingLayout() {
    // Uses `_transport` directly, so a caller must first have had a clock from Transport().
    _transport->UseFullLength();
    std::vector<double> lengths;
    for (int i = 0; i < _transport->ChapterCount(); ++i) {
        lengths.push_back(_transport->GetChapter(i).Length());
    }
    return lengths;
}

void RecordingSession::RefreshOverviewLayout() {
    if (!Transport()) return;
    // The full spans are measured before the overview replaces them; otherwise an earlier
    // overview's lengths would be taken for the chapters' own. At least one chapter is needed, as
    // the total is the last start plus the last length: 30 and 12 make 42.
    std::vector<double> lengths = UseRecordingLayout();
    if (const InstrumentTrack* track = CurrentTrack()) lengths = OverviewLengths(*track, lengths);
    const std::vector<double> starts = ChapterStarts(lengths);
    _transport->UsePlaybackLayout(starts, starts.back() + lengths.back());
}

InstrumentTrack* RecordingSession::GetOrLoadTrack(const std::string& songId) {
    if (songId.empty()) return nullptr;
    // Inserts only when the id is absent, so `isNew` is true once for each song. Pointers given
    // out earlier stay valid, since a std::map does not move its elements.
    const auto [entry, isNew] = _tracks.try_emplace(songId);
    const Game::IProgressStore* store = GameManager::SavedGame();
    if (isNew && store) store->LoadTrack(songId, entry->second);
    return &entry->second;
}

void RecordingSession::BeginTake(InstrumentId instrument, int chapterIndex) {
    if (_state != RecordingState::Idle) return;
    MusicTransport* clock = Transport();
    if (!clock) return Log::Error("[RecordingSession] 缺少 MusicTransport,无法录制。");
    if (!CurrentTrack()) return Log::Error("[RecordingSession] 还没选曲,无法录制。");

    const Songs::SongDefinition* song = GameManager::SelectedSong();
    _activeInstrument = instrument;
    _activeChapter = chapterIndex;
    _guided = song && song->chart;
    // While idle the clock holds the overview, where a chapter may have another start and length,
    // so the span is read only after this.
    clock->UseFullLength();
    _span = clock->GetChapter(chapterIndex);
    _lastChapter = chapterIndex >= clock->ChapterCount() - 1;

    // Listens from its making, so it comes before the state is announced: a note played in answer
    // to that is caught.
    _recorder.emplace(*clock);
    clock->Play(_span.start);
    SetState(RecordingState::Recording);
}

void RecordingSession::EndTake() {
    if (_state != RecordingState::Recording) return;
    CommitTake(Transport() ? Transport()->SongTime() : _span.end);
}

void RecordingSession::CancelTake() {
    if (_state == RecordingState::Recording) GoIdle();
}

void RecordingSession::UpdateTake(const MusicTransport& clock) {
    const double now = clock.SongTime();
    if (!_guided) {
        // Ends at the span's end and not at `now`, so that a late frame does not lengthen the
        // take.
        if (now >= _span.end) CommitTake(_span.end);
    } else if (now >= std::min(_span.end + GuidedSafetySeconds, clock.SongLength())) {
        CommitTake(now);
    }
}

void RecordingSession::CommitTake(double boundary) {
    if (!_recorder) return CancelTake();
    _recorder->Detach();
    // Held notes still have a length of 0 and get their real one here, before a finisher copies
    // the take.
    _recorder->ClampOpenNotes(boundary);
    const auto take = _guided ? FinishGuidedTake(boundary) : FinishFreeTake(boundary);
    // The chapter's earlier recording, if there is one, stays as it was.
    if (!take) return CancelTake();

    if (InstrumentTrack* track = CurrentTrack()) {
        // A long imported take, or a slow chart, reaches past the last chapter's span.
        const double end = _lastChapter ? std::numeric_limits<double>::infinity() : _span.end;
        track->ReplaceRange(_span.start, end, take->notes);
        track->MarkChapterRecorded(_activeChapter, take->duration);
        if (auto* store = GameManager::SavedGame()) store->SaveTrack(_currentSongId, *track);
    }
    // Whoever hears that it is idle may begin the next take at once.
    const ChapterRecordedEvent recorded{_activeInstrument, _activeChapter};
    GoIdle();
    EventBus::Publish(recorded);
}

auto RecordingSession::FinishGuidedTake(double boundary) const -> std::optional<FinishedTake> {
    const Songs::SongDefinition* song = GameManager::SelectedSong();
    if (!song) return {};
    const ChapterTiming timing{*song, _activeChapter, _span.start, introOutroSeconds};
    // Past beat zero a guided take is kept even without notes, unlike a free one.
    if (boundary <= timing.BeatZero()) return {};

    FinishedTake take{GuidedTake::SnapToChart(timing, _recorder->Take(), snapToleranceSeconds),
                      timing.StoredOffset(boundary)};
    KeepWithinChapter(take.notes);
    // The last notes may ring beyond the boundary. In a span from 10, a note at 18 that lasts 4
    // seconds raises a duration of 11 to 12.
    for (const PerformanceNote& note : take.notes) {
        take.duration = std::max(take.duration, note.Time - _span.start + note.Duration);
    }
    if (_lastChapter) take.duration += introOutroSeconds;
    return take;
}

auto RecordingSession::FinishFreeTake(double boundary) const -> std::optional<FinishedTake> {
    if (_recorder->Take().empty()) return {};
    // In a span of 10 to 30, a boundary of 17 gives 7 seconds and one of 35 gives 20.
    FinishedTake take{_recorder->Take(), Clamp(boundary - _span.start, 0.0, _span.Length())};
    KeepWithinChapter(take.notes);
    return take;
}

/// A note's time is all that ties it to its chapter: past the span it would belong to the next one,
/// and be erased with it.
void RecordingSession::KeepWithinChapter(std::vector<PerformanceNote>& notes) const {
    if (_lastChapter) return;
    for (PerformanceNote& note : notes) {
        // In a span ending at 30, a note at 30.2 moves to 29.999. The maximum keeps it from
        // landing before the start of a span shorter than that millisecond.
        if (note.Time >= _span.end)
            note.Time = std::max(_span.start, _span.end - JustInsideSeconds);
    }
}

}  // namespace Velmora::Recording
