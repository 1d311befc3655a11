#pragma once

#include <vector>

#include "game/services/RecordingEvents.h"
#include "music/tracks/PerformanceNote.h"

namespace Velmora::Recording {

inline constexpr float DefaultIntroOutroSeconds = 2.5f;

/// Seconds either side of a chart note's time within which a live note hits it.
inline constexpr float DefaultJudgeWindowSeconds = 0.15f;
/// Seconds either side of a chart note's time within which the notes of a take are moved onto it,
/// and within which the piano follows a live note to it. One window for both, so that the piano
/// follows exactly the notes that the take keeps.
inline constexpr float DefaultFollowWindowSeconds = 0.3f;
static_assert(DefaultFollowWindowSeconds >= DefaultJudgeWindowSeconds,
              "a note that the chart calls a hit must also be moved onto its chart note");

/// Records the current song chapter by chapter and plays it back. An operation that does not fit
/// the state is ignored.
class IRecordingService {
public:
    virtual RecordingState State() const = 0;
    virtual bool IsChapterRecorded(Core::InstrumentId instrument, int chapterIndex) const = 0;
    /// The current song's stored notes, in the times of the recording layout.
    virtual const std::vector<PerformanceNote>& GetNotes(Core::InstrumentId instrument) const = 0;

    virtual void BeginTake(Core::InstrumentId instrument, int chapterIndex) = 0;
    /// Stores the running take, up to now.
    virtual void EndTake() = 0;
    virtual void CancelTake() = 0;

    /// Starts, or restarts, playback from the clock's time.
    virtual void PlayAll() = 0;
    virtual void PausePlayback() = 0;
    virtual void ResumePlayback() = 0;
    /// Leaves playback paused at 0.
    virtual void RewindToStart() = 0;
    virtual void StopPlayback() = 0;
    virtual void SeekTo(double songTime) = 0;

    /// Seconds of silence that playback keeps before the song's first beat and after its end.
    virtual float IntroOutroSeconds() const { return DefaultIntroOutroSeconds; }

protected:
    ~IRecordingService() = default;
};

/// In seconds of song time.
struct ChapterSpan {
    double start = 0;
    double end = 0;

    double Length() const { return end - start; }
    bool operator==(const ChapterSpan&) const = default;
};

/// The time base of recording, playback, the chart, the accompaniment and the performers.
class IMusicClock {
public:
    /// Seconds, within 0..`SongLength`.
    virtual double SongTime() const = 0;
    virtual double SongLength() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual int ChapterCount() const = 0;
    /// In the playback layout when one is installed and has that chapter; otherwise in the
    /// recording layout, with the index clamped.
    virtual ChapterSpan GetChapter(int index) const = 0;

protected:
    ~IMusicClock() = default;
};

/// Where the rest of the game finds the session and the clock. Each registers itself as it wakes.
namespace RecordingServices {

/// Null while there is none.
IRecordingService* Session();
IMusicClock* Clock();
void SetSession(IRecordingService* session);
void SetClock(IMusicClock* clock);
void ResetStatics();

/// Both are registered.
bool Ready();
/// Ready, and the session is in that state.
bool Is(RecordingState state);
/// Ready, and the current song has a take.
bool AnyChapterRecorded();
/// The clock's time; 0 unless ready.
double SongTime();
/// The session's; the default without one.
float IntroOutroSeconds();

}  // namespace RecordingServices
}  // namespace Velmora::Recording
