#pragma once

#include <vector>

#include "music/songs/SongDefinition.h"

namespace Velmora::Recording {

/// Where each of these lengths starts when they are laid end to end from 0.
template <class Seconds>
std::vector<double> ChapterStarts(const std::vector<Seconds>& lengths) {
    std::vector<double> starts;
    double sum = 0;
    for (const Seconds length : lengths) {
        starts.push_back(sum);
        sum += length;
    }
    return starts;
}

/// One chapter on its two time lines. During a take, beat 0 follows a full intro and the beats go
/// by at the chapter's recording tempo. Once stored, the intro is gone (the first chapter keeps a
/// little) and the tempo is the song's own.
struct ChapterTiming {
    const Songs::SongDefinition& song;
    int chapter = 0;
    double start = 0;      ///< song time at which the chapter's span begins
    float introOutro = 0;  ///< seconds of silence that playback keeps around the whole song

    /// Stored seconds for each second of a take.
    double Factor() const;

    double BeatZero() const { return start + song.IntroSeconds(); }
    /// When the beat comes during a take.
    double TakeTime(float beat) const;
    /// When the chapter's written piano part strikes its last note during a take, or `start`.
    double PianoEnd() const;

    /// From the chapter's start to where a moment of a take is stored; beat 0 at the earliest.
    double StoredOffset(double takeTime) const;
    double StoredOffsetOfBeat(float beat) const;
    double StoredLength(const Score::ChartNote& note) const;

private:
    double Stored(double secondsAfterBeatZero) const;
};

/// The chapter in which something written for `chapter` is played: the nearest that exists.
int NearestChapter(const Songs::SongDefinition& song, int chapter);

}  // namespace Velmora::Recording
