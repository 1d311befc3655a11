/*
 * Converts beats and take moments by way of the seconds since the chapter's beat 0. Take times add
 * the start and the full intro, while stored offsets scale those seconds by Factor and leave the
 * start for the caller to add.
 */
#include "music/tracks/ChapterTiming.h"

#include "engine/base/Math.h"

namespace Velmora::Recording {

double ChapterTiming::Factor() const {
    // A chapter recorded at 60 bpm in a song of 120 has factor 0.5, so 4 s of playing are stored
    // as 2.
    return song.bpm > 0 ? double(song.BpmAt(chapter, 0)) / song.bpm : 1;
}

double ChapterTiming::TakeTime(float beat) const {
    return BeatZero() + song.ChapterBeatSeconds(chapter, beat);
}

double ChapterTiming::PianoEnd() const {
    double end = start;
    if (!song.pianoChart) return end;
    for (const auto& note : song.pianoChart->notes) {
        if (NearestChapter(song, note.chapter) == chapter) end = std::max(end, TakeTime(note.beat));
    }
    return end;
}

double ChapterTiming::StoredOffset(double takeTime) const {
    return Stored(std::max(0.0, takeTime - BeatZero()));
}

double ChapterTiming::StoredOffsetOfBeat(float beat) const {
    return Stored(song.ChapterBeatSeconds(chapter, beat));
}

double ChapterTiming::StoredLength(const Score::ChartNote& note) const {
    const double from = song.ChapterBeatSeconds(chapter, note.beat);
    const double to = song.ChapterBeatSeconds(chapter, note.beat + std::max(0.0f, note.beats));
    return std::max(0.0, Factor() * (to - from));
}

double ChapterTiming::Stored(double secondsAfterBeatZero) const {
    // Only the first chapter keeps lead-in silence, and never more than the intro it had.
    const double pad = chapter == 0 ? std::min(song.IntroSeconds(), introOutro) : 0;
    return pad + Factor() * secondsAfterBeatZero;
}

int NearestChapter(const Songs::SongDefinition& song, int chapter) {
    return Clamp(chapter, 0, song.SegmentCount() - 1);
}

}  // namespace Velmora::Recording
