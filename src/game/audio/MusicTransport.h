#pragma once

#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Audio {

/// The song clock. It runs on real time but ignores stalls, so that the song never jumps ahead.
///
/// It knows the chapters twice over: the recording layout has each at its nominal length, end to
/// end; a playback layout, while one is installed, moves them to where they are heard.
class MusicTransport final : public Core::MonoSingleton<MusicTransport>,
                             public Recording::IMusicClock {
public:
    float defaultSeconds = 240;      ///< of the one chapter that stands in until a song is chosen
    float maxFrameStep = 0.1f;       ///< most seconds that one frame may advance the song
    float recordingTailSeconds = 5;  ///< room after the last chapter for its last note and outro

    double SongTime() const override;
    double SongLength() const override;
    bool IsPlaying() const override { return _playing; }
    int ChapterCount() const override { return int(_recording.size()); }
    Recording::ChapterSpan GetChapter(int index) const override;

    /// Of the recording layout with its tail, whichever layout is in use.
    double FullLength() const { return _recording.back().end + recordingTailSeconds; }
    bool IsApplicationPaused() const { return _applicationPaused; }

    /// Builds the recording layout, drops the playback layout and stops at 0, silently. A missing
    /// or empty chapter lasts 90 seconds.
    void Configure(const std::vector<float>& segmentSeconds);
    void UseFullLength() { _playback.clear(); }
    /// An empty layout is the same as `UseFullLength`.
    void UsePlaybackLayout(const std::vector<double>& chapterStarts, double total);

    /// Publishes `TransportStartedEvent`, even when it was already running.
    void Play(double fromSongTime);
    void Pause();
    void Resume();
    void Seek(double songTime);
    /// Stops at 0 without saying so.
    void RewindToStart();
    /// Stops at 0 and publishes `TransportStoppedEvent`.
    void Stop();

private:
    void OnSingletonAwake() override;
    void Update() override { AbsorbFrameGap(); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void AbsorbFrameGap() const;

    std::vector<Recording::ChapterSpan> _recording{{0, 240}};
    std::vector<Recording::ChapterSpan> _playback;

    double _anchorSongTime = 0;  ///< while playing, the song time at `_anchorTime`; else, now
    mutable double _anchorTime = 0;
    mutable double _lastClock = 0;  ///< real time at the last check for a gap; 0 before the first
    bool _playing = false;
    bool _resumeAfterAppPause = false;
    bool _applicationPaused = false;
};

}  // namespace Velmora::Audio
