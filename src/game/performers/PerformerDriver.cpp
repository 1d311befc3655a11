/*
 * Turns note, song and recording events into calls on a PerformerController. Awake must come
 * first, as it finds the performer and notes its base speed, which ApplyTempo then scales afresh,
 * so that factors from successive songs do not pile up. Notes and the start of a playback both
 * reach the hole through AimAt.
 */
#include "game/performers/PerformerDriver.h"

#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "music/songs/HarmonicaInputId.h"
#include "music/tracks/PerformanceNote.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;
using namespace Recording;

void PerformerDriver::Awake() {
    if (!performer) performer = Object().GetInChildren<PerformerController>();
    if (!performer) performer = FindFirst<PerformerController>();
    if (performer) _baseSpeed = performer->PlaybackSpeed();
}

void PerformerDriver::OnEnable() {
    EventBus::Listen(this, &PerformerDriver::OnNote);
    EventBus::Listen(this, &PerformerDriver::OnSongChanged);
    EventBus::Listen(this, &PerformerDriver::OnStateChanged);
    ApplyTempo();
}

void PerformerDriver::OnNote(const PerformanceNoteEvent& e) {
    if (e.Phase == NotePhase::Start) AimAt(e.InputId);
}

void PerformerDriver::OnStateChanged(const RecordingStateChangedEvent& e) {
    // Only a start from idle counts: going on after a pause leaves the hole where it was.
    const bool begins = e.State == RecordingState::Playing && _lastState == RecordingState::Idle;
    if (begins && aimFirstNoteOnPlayback) AimAtFirstNote();
    _lastState = e.State;
}

void PerformerDriver::ApplyTempo() {
    const Songs::SongDefinition* song = Game::GameManager::SelectedSong();
    // Without a usable tempo the last speed set stays in force.
    if (!driveSpeedFromBpm || !performer || !song || song->bpm <= 0 || referenceBpm <= 0) return;
    // With the default limits, 90 bpm against 120 gives 0.75 of the base speed, while 240 would
    // give 2 and is held to 1.5.
    performer->SetPlaybackSpeed(_baseSpeed *
                                Clamp(song->bpm / referenceBpm, minSpeedFactor, maxSpeedFactor));
}

void PerformerDriver::AimAt(std::string_view inputId) {
    const int column = HarmonicaInputId::ColumnOf(inputId);
    // Columns count from 0 and holes from 1; a negative column moves nothing.
    if (driveHole && performer && column >= 0) performer->SetHole(column + 1);
}

void PerformerDriver::AimAtFirstNote() {
    const IRecordingService* session = RecordingServices::Session();
    if (!session) return;
    const auto& notes = session->GetNotes(InstrumentId::Harmonica);
    // Searches for the earliest time, so the notes need not be sorted.
    if (!notes.empty()) AimAt(std::ranges::min_element(notes, {}, &PerformanceNote::Time)->InputId);
}

}  // namespace Velmora::Instruments::Harmonica
