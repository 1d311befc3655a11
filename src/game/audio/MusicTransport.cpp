/*
 * Derives the song position from two anchors, a real time and the song time it stood for, rather
 * than by adding up frames. Seeking sets both, and a stall pushes the real one forward so that the
 * excess never counts. While a playback layout is installed, it decides the length and the
 * chapters before the recording layout does.
 */
#include "game/audio/MusicTransport.h"

namespace Velmora::Audio {

using namespace Recording;

namespace {
constexpr double FallbackChapterSeconds = 90;
}

double MusicTransport::SongTime() const {
    // Comes before the subtraction, as it may move the anchor.
    AbsorbFrameGap();
    const double elapsed = _playing ? Time::Now() - _anchorTime : 0;
    return Clamp(elapsed + _anchorSongTime, 0.0, SongLength());
}

double MusicTransport::SongLength() const {
    return _playback.empty() ? FullLength() : _playback.back().end;
}

ChapterSpan MusicTransport::GetChapter(int index) const {
    if (index >= 0 && index < int(_playback.size())) return _playback[index];
    return _recording[Clamp(index, 0, ChapterCount() - 1)];
}

void MusicTransport::Configure(const std::vector<float>& segmentSeconds) {
    _recording.clear();
    double start = 0;
    for (const float seconds : segmentSeconds) {
        // Lengths 10 and 0 give the spans 0 to 10 and 10 to 100.
        _recording.push_back({start, start + (seconds > 0 ? seconds : FallbackChapterSeconds)});
        start = _recording.back().end;
    }
    if (_recording.empty()) _recording.push_back({0, FallbackChapterSeconds});

    UseFullLength();
    RewindToStart();
    _resumeAfterAppPause = false;
}

void MusicTransport::UsePlaybackLayout(const std::vector<double>& chapterStarts, double total) {
    _playback.clear();
    // Written as a negation so that a NaN total is refused too.
    if (!(total > 0)) return;
    for (const double start : chapterStarts) {
        // Each start closes the chapter before it: starts 0 and 30 with total 50 give 0 to 30 and
        // 30 to 50.
        if (!_playback.empty()) _playback.back().end = start;
        _playback.push_back({start, total});
    }
}

void MusicTransport::Play(double fromSongTime) {
    _playing = true;
    Seek(fromSongTime);
    Core::EventBus::Publish(TransportStartedEvent{});
}

void MusicTransport::Pause() {
    if (!_playing) return;
    // Read while the flag is still set; once it is cleared, the elapsed time counts as 0.
    _anchorSongTime = SongTime();
    _playing = false;
}

void MusicTransport::Resume() {
    if (!_playing) Play(_anchorSongTime);
}

void MusicTransport::Seek(double songTime) {
    _anchorSongTime = Clamp(songTime, 0.0, SongLength());
    // Resetting the last check as well keeps time from before the seek from being absorbed as a
    // stall.
    _anchorTime = _lastClock = Time::Now();
}

void MusicTransport::RewindToStart() {
    _playing = false;
    _anchorSongTime = 0;
}

void MusicTransport::Stop() {
    _resumeAfterAppPause = false;
    RewindToStart();
    Core::EventBus::Publish(TransportStoppedEvent{});
}

void MusicTransport::OnSingletonAwake() {
    Configure({defaultSeconds});
    RecordingServices::SetClock(this);
}

void MusicTransport::OnApplicationPause(bool paused) {
    _applicationPaused = paused;
    if (paused && _playing) {
        _resumeAfterAppPause = true;
        Pause();
    } else if (!paused && std::exchange(_resumeAfterAppPause, false)) {
        Resume();
    }
}

void MusicTransport::OnDestroy() {
    if (RecordingServices::Clock() == this) RecordingServices::SetClock(nullptr);
    MonoSingleton::OnDestroy();
}

void MusicTransport::AbsorbFrameGap() const {
    const double gap = Time::Now() - _lastClock;
    // With a step of 0.1, a gap of 2.1 seconds moves the anchor by 2, and the song advances by
    // 0.1.
    if (_lastClock > 0 && _playing && gap > maxFrameStep) _anchorTime += gap - maxFrameStep;
    _lastClock = Time::Now();
}

}  // namespace Velmora::Audio
