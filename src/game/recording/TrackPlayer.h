#pragma once

#include <cstdint>
#include <vector>

#include "engine/sound/PlayingId.h"
#include "music/tracks/PerformanceNote.h"

namespace Velmora::Audio {
class IAudioService;
}

namespace Velmora::Recording {

/// Sounds stored notes as their times come, and announces the start and the stop of each.
class TrackPlayer {
public:
    static constexpr int StopFadeMs = 120;
    static constexpr int CappedFadeMs = 280;          ///< of a note cut at the longest sustain
    static constexpr double MinVisualSeconds = 0.08;  ///< for a note stored without a length

    /// `notes` are sorted by time. Without `audio` they are only announced. A `maxSustainSeconds`
    /// of 0 sets no limit.
    TrackPlayer(std::vector<PerformanceNote> notes, Audio::IAudioService* audio,
                double maxSustainSeconds);

    void Tick(double songTime);
    /// Silences what is sounding; the next note is the first at or after `songTime`.
    void SeekTo(double songTime);
    void Rewind();

    void SilenceActive();
    void PauseActive();
    void ResumeActive();

private:
    struct Active {
        const PerformanceNote* note;
        Velmora::PlayingId PlayingId;
        double StopTime;
        int FadeMs;
    };

    void StartOne(const PerformanceNote& note);
    void StopOne(const Active& active);

    const std::vector<PerformanceNote> _notes;
    Audio::IAudioService* _audio;
    double _maxSustain;
    std::vector<Active> _active;  ///< oldest first
    size_t _cursor = 0;
};

}  // namespace Velmora::Recording
