/*
 * Bakes each chapter in turn, places its chart notes on the stored time line and works out how
 * long the chapter lasts. ChapterTiming does the conversions, and the chapter starts are the
 * running sums of the song's segment lengths. BakeTrack loads the result into an InstrumentTrack.
 */
#include "music/tracks/ChartTrackBaker.h"

#include "engine/base/Math.h"
#include "music/tracks/ChapterTiming.h"

namespace Velmora::Recording::ChartTrackBaker {
namespace {

/// Appends the chapter's notes and returns its duration, short of any outro.
double BakeChapter(const ChapterTiming& timing, double spanEnd, const HarmonicaLayoutSO& layout,
                   std::vector<PerformanceNote>& notes) {
    const Songs::SongDefinition& song = timing.song;
    // This end is in take time, whereas `noteEnd` is a stored offset from the chapter's start.
    // They must not be compared until StoredOffset has converted the first.
    double contentEnd = timing.PianoEnd();
    double noteEnd = 0;
    for (const Score::ChartNote& note : song.chart->notes) {
        // A note written for a chapter beyond the last, or before the first, is baked into the
        // nearest one, so it is not lost.
        if (NearestChapter(song, note.chapter) != timing.chapter) continue;
        const int hole = Clamp(note.hole, 0, HarmonicaLayoutSO::HolesPerOctave - 1);
        const double offset = timing.StoredOffsetOfBeat(note.beat);
        notes.push_back({
            .Time = timing.start + offset,
            .AudioEvent = layout.GetEventName(layout.GetPitch(note.octave, hole, note.dir)),
            .InputId = HarmonicaInputId::Make(note.octave, hole, note.dir),
            .Duration = timing.StoredLength(note),
            .Velocity = 1,
        });
        noteEnd = std::max(noteEnd, offset + notes.back().Duration);
        contentEnd = std::max(contentEnd, timing.TakeTime(note.beat + std::max(0.0f, note.beats)));
    }
    // The take runs on for the trailing seconds after the last note of harmonica or piano, but not
    // past the chapter's span.
    const double takeEnd = std::min(contentEnd + std::max(0.0f, song.trailingSeconds), spanEnd);
    // The later end wins, so the duration covers every baked note even where the span cuts the
    // take short.
    return std::max(noteEnd, timing.StoredOffset(takeEnd));
}

}  // namespace

double Factor(const Songs::SongDefinition& song, int chapter) {
    return ChapterTiming{song, chapter}.Factor();
}

Baked Bake(const Songs::SongDefinition& song, const HarmonicaLayoutSO* layout, float introOutro) {
    Baked baked;
    if (!layout || !song.chart) return baked;

    const std::vector<float> lengths = song.SegmentSeconds();
    const std::vector<double> starts = ChapterStarts(lengths);
    for (int i = 0, count = int(lengths.size()); i < count; ++i) {
        const double duration = BakeChapter({song, i, starts[i], introOutro},
                                            starts[i] + lengths[i], *layout, baked.notes);
        // Silence at the end belongs to the whole song, so only the last chapter gets it. The
        // matching silence at the front is already in the first chapter's offsets.
        const double outro = i == count - 1 ? introOutro : 0;
        baked.chapters.emplace_back(i, std::max(0.0, duration + outro));
    }
    // Notes were added in chart order, which need not be time order.
    std::ranges::stable_sort(baked.notes, InstrumentTrack::CompareByTime);
    return baked;
}

InstrumentTrack BakeTrack(const Songs::SongDefinition& song, const HarmonicaLayoutSO* layout,
                          float introOutro) {
    Baked baked = Bake(song, layout, introOutro);
    InstrumentTrack track;
    track.LoadFrom(std::move(baked.notes), baked.chapters);
    return track;
}

}  // namespace Velmora::Recording::ChartTrackBaker
