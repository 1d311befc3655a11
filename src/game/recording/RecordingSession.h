#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/audio/MusicTransport.h"
#include "game/recording/TrackPlayer.h"
#include "game/recording/TrackRecorder.h"
#include "music/tracks/PlaybackPlan.h"

namespace Velmora::Recording {

/// Owns what the player has recorded, and runs takes and playback against the music clock.
///
/// It decides the clock's layout: the full spans during a take, the compacted song during
/// playback, and while idle an overview in which a recorded chapter is as long as its take.
class RecordingSession final : public Component, public IRecordingService {
public:
    /// The chart ends a guided take. Should it not, this long after the chapter's span does.
    static constexpr double GuidedSafetySeconds = 8;

    /// Blank before the first chapter and after the last, in whole-song playback.
    float introOutroSeconds = DefaultIntroOutroSeconds;
    float betweenSegmentSeconds = 0.4f;   ///< the usual pause between chapters in playback
    float audioLeadSeconds = 0.05f;       ///< playback posts this early, for the output's latency
    float maxPlaybackSustainSeconds = 2;  ///< 0 sets no limit
    /// How far a played note may be from its chart note and still be moved onto it.
    float snapToleranceSeconds = DefaultFollowWindowSeconds;

    RecordingState State() const override { return _state; }
    bool IsChapterRecorded(Core::InstrumentId, int chapterIndex) const override;
    const std::vector<PerformanceNote>& GetNotes(Core::InstrumentId) const override;

    void BeginTake(Core::InstrumentId instrument, int chapterIndex) override;
    void EndTake() override;
    void CancelTake() override;

    void PlayAll() override;
    void PausePlayback() override;
    void ResumePlayback() override;
    void RewindToStart() override;
    void StopPlayback() override;
    void SeekTo(double songTime) override;

    float IntroOutroSeconds() const override { return introOutroSeconds; }
    float BetweenSegmentSeconds() const { return betweenSegmentSeconds; }
    float PlaybackAudioLeadSeconds() const { return audioLeadSeconds; }
    /// Those of the latest playback, in its times.
    const std::vector<PerformanceNote>& PlaybackNotes() const { return _plan.notes; }
    bool AudibleAt(double songTime) const { return _plan.AudibleAt(songTime); }

private:
    struct FinishedTake {
        std::vector<PerformanceNote> notes;
        double duration = 0;  ///< seconds
    };

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnSongChanged(const Core::SongChangedEvent& e);
    void SetState(RecordingState state);
    /// Drops the recorder and the player, stops the clock and reports that it is idle.
    void GoIdle();

    Audio::MusicTransport* Transport();
    /// Switches the clock to the recording layout, and gives the length of each span.
    std::vector<double> UseRecordingLayout();
    void RefreshOverviewLayout();

    /// Null for an empty id. The saved game is read the first time only.
    InstrumentTrack* GetOrLoadTrack(const std::string& songId);
    InstrumentTrack* CurrentTrack() { return GetOrLoadTrack(_currentSongId); }

    void UpdateTake(const Audio::MusicTransport& clock);
    /// Stores the running take, ending it at song time `boundary`.
    void CommitTake(double boundary);
    // Nothing for a take that is not worth keeping.
    std::optional<FinishedTake> FinishGuidedTake(double boundary) const;
    std::optional<FinishedTake> FinishFreeTake(double boundary) const;
    void KeepWithinChapter(std::vector<PerformanceNote>& notes) const;

    void UpdatePlayback(Audio::MusicTransport& clock);
    void DropPlayer();

    RecordingState _state = RecordingState::Idle;
    std::map<std::string, InstrumentTrack> _tracks;  ///< by song id
    std::string _currentSongId;
    Ref<Audio::MusicTransport> _transport;

    Core::InstrumentId _activeInstrument = Core::InstrumentId::Guitar;
    int _activeChapter = 0;
    ChapterSpan _span;  ///< of the active chapter, in the recording layout
    bool _lastChapter = false;
    bool _guided = false;
    std::optional<TrackRecorder> _recorder;

    PlaybackPlan _plan;
    /// Shared with a running tick, whose listeners may stop playback.
    std::shared_ptr<TrackPlayer> _player;
    bool _autoPauseArmed = false;
};

}  // namespace Velmora::Recording
