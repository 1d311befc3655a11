#pragma once

#include "game/performers/PerformerController.h"
#include "game/services/RecordingEvents.h"

namespace Velmora::Instruments::Harmonica {

/// Tells the child which hole is being played and how fast the song goes.
class PerformerDriver final : public Component {
public:
    Ref<PerformerController> performer;
    bool driveHole = true;               ///< each note moves the child to its column's hole
    bool aimFirstNoteOnPlayback = true;  ///< playback from idle starts at the first note's hole
    bool driveSpeedFromBpm = true;       ///< the sway follows the song's tempo
    float referenceBpm = 120;            ///< the tempo at which the child sways at the base speed
    float minSpeedFactor = 0.5f;         ///< of the base speed, the slowest the tempo makes it
    float maxSpeedFactor = 1.5f;         ///< the fastest

private:
    void Awake() override;
    void OnEnable() override;

    void OnNote(const Core::PerformanceNoteEvent& e);
    void OnSongChanged(const Core::SongChangedEvent&) { ApplyTempo(); }
    void OnStateChanged(const Recording::RecordingStateChangedEvent& e);

    void ApplyTempo();
    void AimAt(std::string_view inputId);
    void AimAtFirstNote();

    float _baseSpeed = 1;
    Recording::RecordingState _lastState = Recording::RecordingState::Idle;
};

}  // namespace Velmora::Instruments::Harmonica
