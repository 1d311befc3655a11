/*
 * Plays the stored notes on the compacted timeline of a PlaybackPlan. PlayAll makes the plan,
 * gives its layout to the clock and its notes to a new player; UpdatePlayback then passes the
 * clock's time to that player until the song ends or the recorded part runs out. The clock and the
 * player keep separate positions, so pausing, rewinding and seeking must move both.
 */
#include <limits>

#include "engine/base/Log.h"
#include "game/audio/AudioManager.h"
#include "game/progress/GameManager.h"
#include "game/recording/RecordingSession.h"
#include "game/services/PerformanceMode.h"
#include "game/services/TutorialGates.h"

namespace Velmora::Recording {

using Audio::MusicTransport;

void RecordingSession::PlayAll() {
    const InstrumentTrack* track = CurrentTrack();
    if (_state == RecordingState::Recording || !track) return;
    MusicTransport* clock = Transport();
    if (!clock) return Log::Error("[RecordingSession] 缺少 MusicTransport,无法回放。");

    // Read before the layouts change below, since one moment has different times in each.
    double from = clock->SongTime();
    DropPlayer();
    const std::vector<double> spans = UseRecordingLayout();
    _plan =
        PlaybackPlan::Make(*track, spans, Game::GameManager::SelectedSong(), betweenSegmentSeconds);
    // An idle clock counts in overview time, which is translated into the plan's. When playing or
    // paused it already counts in playback time.
    if (_state == RecordingState::Idle) from = _plan.TimeOf(from, OverviewLengths(*track, spans));
    _autoPauseArmed = _plan.RunsIntoSilenceFrom(from);
    clock->UsePlaybackLayout(_plan.starts, _plan.total);

    _player = std::make_shared<TrackPlayer>(_plan.notes, Audio::AudioManager::Instance(),
                                            maxPlaybackSustainSeconds);
    _player->SeekTo(from);
    Game::PerformanceMode::SetPlaybackAudible(AudibleAt(from));
    clock->Play(from);
    SetState(RecordingState::Playing);
}

void RecordingSession::PausePlayback() {
    if (_state != RecordingState::Playing) return;
    if (Transport()) Transport()->Pause();
    if (_player) _player->PauseActive();
    SetState(RecordingState::Paused);
}

void RecordingSession::ResumePlayback() {
    if (_state != RecordingState::Paused) return;
    MusicTransport* clock = Transport();
    _autoPauseArmed = clock && _plan.RunsIntoSilenceFrom(clock->SongTime());
    if (clock) clock->Resume();
    if (_player) _player->ResumeActive();
    SetState(RecordingState::Playing);
}

void RecordingSession::RewindToStart() {
    if (_state != RecordingState::Playing && _state != RecordingState::Paused) return;
    if (Transport()) Transport()->RewindToStart();
    if (_player) _player->Rewind();
    // Paused even if it was playing; ResumePlayback then sets off from the start.
    SetState(RecordingState::Paused);
}

void RecordingSession::StopPlayback() {
    GoIdle();
}

void RecordingSession::SeekTo(double songTime) {
    if (_state == RecordingState::Recording) return;
    if (Transport()) Transport()->Seek(songTime);
    // Without a player, moving the clock is enough: PlayAll starts from its time.
    if (!_player) return;
    _autoPauseArmed = _plan.RunsIntoSilenceFrom(songTime);
    _player->SeekTo(songTime);
}

void RecordingSession::UpdatePlayback(MusicTransport& clock) {
    if (!clock.IsPlaying()) {
        // These holds are temporary, so the state stays Playing. Any other stop becomes Paused,
        // the one state that ResumePlayback accepts.
        if (clock.IsApplicationPaused() || Tutorial::TutorialGates::HoldsTransport()) return;
        Log::Warning("[RecordingSession] Playback clock stopped; restoring resumable state.");
        return PausePlayback();
    }

    const double now = clock.SongTime();
    if (const auto player = _player) player->Tick(now + audioLeadSeconds);
    Game::PerformanceMode::SetPlaybackAudible(AudibleAt(now));

    // A frame lands a little late: with the recorded end at 42 and `now` at 42.01, the clock and
    // the player are both put back to 42. Resuming from there decides afresh whether to arm.
    if (_autoPauseArmed && now >= _plan.recordedEnd) {
        _autoPauseArmed = false;
        PausePlayback();
        clock.Seek(_plan.recordedEnd);
        if (_player) _player->SeekTo(_plan.recordedEnd);
    } else if (now >= clock.SongLength()) {
        StopPlayback();
    }
}

void RecordingSession::DropPlayer() {
    // Past its last note, so that a tick which this interrupts starts nothing more.
    if (const auto player = std::exchange(_player, nullptr)) {
        // `_player` is already null here, so a listener that stops playback on hearing these notes
        // end finds nothing left to drop.
        player->SeekTo(std::numeric_limits<double>::infinity());
    }
}

}  // namespace Velmora::Recording
