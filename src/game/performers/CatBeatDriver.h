#pragma once

#include <optional>

#include "engine/animation/Animator.h"
#include "game/services/RecordingServices.h"
#include "music/songs/SongDefinition.h"

namespace Velmora {

/// Wags the cat's tail while music is recorded or played back. It scrubs the tail's clip by the
/// music clock, so that the full swing lands in time; without a chart the tail wags lazily.
class CatBeatDriver final : public Component {
public:
    enum class Phase { Parked = 0, Beating = 1, Stopping = 2 };

    Ref<Animator> animator;
    std::shared_ptr<const AnimationClip> tailBeatClip;  ///< its first frame is the rest pose
    float framesPerCycle = 36;                          ///< of the clip, to a wag
    float hitFrame = 25;                                ///< the full swing, counted from 1
    int cyclesInClip = 3;                               ///< 0 for as many as fit
    /// The length of a wag, in seconds at the chapter's starting tempo.
    float beatsPerCycle = 2;
    float fallbackBpm = 90;  ///< when no song gives a tempo

    float freeWagSpeed = 0.25f;         ///< 1 is the clip's own speed
    float freeWagJitter = 0.3f;         ///< a share of its speed, drawn afresh each wag, either way
    float freeWagPauseChance = 0.4f;    ///< 0 to 1, after each free wag
    Vec2 freeWagPauseSeconds{0.8f, 3};  ///< the shortest and the longest

    bool beatDuringCountdown = true;  ///< wags through a recording's count-in too
    bool debugLog = false;            ///< logs each start, stop, park and state

    /// Wags for a few seconds, to try the clip out.
    void TestBeat();

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Park(); }
    void OnDestroy() override { _graph.reset(); }

    void OnStateChanged(const Recording::RecordingStateChangedEvent& e);
    void OnCountdown(const Core::RecordCountdownEvent& e);
    void OnSongChanged(const Core::SongChangedEvent&);

    void Recompute();
    void Park();
    void Tick();
    void WagFreely();
    void Apply();

    /// Nothing when there is no chart to keep time with. Also notes the chapter.
    std::optional<double> MusicPhase();
    /// Seconds since the current chapter's beat 0, at the tempo it was recorded in.
    double SecondsInPlayback(const Songs::SongDefinition& song,
                             const Recording::IMusicClock& clock);
    double SecondsInTake(const Songs::SongDefinition& song, double songTime);
    float BaseBpm(const Songs::SongDefinition& song) const;
    /// Units of `MusicPhase` a minute.
    double CurrentTempo() const;

    double CycleSeconds() const;
    double HitFraction() const;
    int CyclesInLoop() const;

    std::optional<ClipGraph> _graph;
    float _frameRate = 30;
    Phase _phase = Phase::Parked;
    Recording::RecordingState _state = Recording::RecordingState::Idle;
    int _chapter = 0;
    double _testUntil = -1;
    bool _countingDown = false;
    double _cdRemaining = 0;
    double _cdStamp = 0;
    double _cycles = 0;  ///< whole at every full swing
    double _stopCycles = 0;
    double _cycleRate = 0;
    double _freeMul = 0;
    double _freePauseUntil = 0;
    Ref<const Songs::SongDefinition> _segSong;
    std::vector<double> _segStart;  ///< of each of its chapters, while recording
};

}  // namespace Velmora
