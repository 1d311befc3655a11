#pragma once

#include <string>
#include <vector>

#include "game/audio/IAudioService.h"
#include "game/services/RecordingServices.h"
#include "music/tracks/PianoPart.h"

namespace Velmora::Audio {

/// The piano. During a take it marks the chord changes of that chapter, and keeps up with a player
/// who comes in early; during playback it plays the whole part under every recorded chapter.
class ChordAccompanist final : public Component {
public:
    /// Beyond this many, the oldest note is left to ring out by itself.
    static constexpr size_t MaxActive = 24;

    AccompDensity recordingDensity = AccompDensity::Sparse;  ///< while a take is recorded
    AccompDensity playbackDensity = AccompDensity::Full;     ///< while takes play back
    /// An event's name is this and the note's, such as C2.
    std::string pianoEventPrefix = "Play_Piano_";
    float arpSubdivisionBeats = 0.5f;  ///< of the arpeggio's step: 0.5 is eighth notes
    float lastChordBeats = 2;          ///< of the arpeggio on a chapter's last chord
    float audioLeadSeconds = 0.05f;    ///< during a take; playback uses the session's
    /// 0 keeps strictly to the chart's time.
    float followWindowSeconds = Recording::DefaultFollowWindowSeconds;
    int stopFadeMs = 80;                  ///< of notes that a stop or a seek ends
    int legatoDampSemitones = 2;          ///< a note damps older ones this close to it; 0 is off
    int legatoDampFadeMs = 150;           ///< of a damped note
    bool autoChordForCustomSongs = true;  ///< songs without chords get chords made for playback
    /// The span analysed for each chord, when the song has no bar length to use.
    float autoChordWindowSeconds = 2;
    /// A made chord that lasts longer is struck again this often.
    float autoChordRestrikeSeconds = 2.5f;
    IAudioService* output = nullptr;  ///< instead of the audio manager; must outlive this

private:
    struct Hit {
        double time;
        std::string evt;
    };
    struct MelodyHit {
        double time;
        int col;
        int dir;
    };
    struct ActiveNote {
        PlayingId id;
        int midi;     ///< -1 when the name does not say
        double time;  ///< for which it was scheduled
    };

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { StopNotes(); }

    void OnState(const Recording::RecordingStateChangedEvent& e);
    void OnStopped(const Recording::TransportStoppedEvent&) { Clear(); }
    void OnNote(const Core::PerformanceNoteEvent& e);

    /// Schedules what the state calls for, and sets off from the clock's time.
    void Begin();
    void BakeRecording(const Songs::SongDefinition& song);
    void BakePlayback(const Songs::SongDefinition& song);
    void BakeAutoChords(const Songs::SongDefinition& song);
    std::vector<PianoPart::NoteEv> ExpandNotes(const Songs::SongDefinition& song,
                                               AccompDensity density) const;
    void Clear();

    IAudioService* Output() const;
    void SeekCursor(double time);
    void PlayUpTo(double time);
    void Play(const Hit& hit);
    void StopNotes();
    void SetNotesPaused(bool paused);

    std::vector<Hit> _sched;  ///< by time
    std::vector<MelodyHit> _melody;
    std::vector<ActiveNote> _active;  ///< oldest first
    size_t _cursor = 0;
    double _lastTime = 0;
    Recording::RecordingState _state = Recording::RecordingState::Idle;
};

}  // namespace Velmora::Audio
