/*
 * Converts a song's chart from beats into song times. Bake lays out the chapters, times each note
 * within its chapter, sorts the notes by hit and lets LinkNeighbours record what follows each one.
 * The lookups by chapter then read the finished arrays.
 */
#include "game/score/BakedChart.h"

#include <array>
#include <utility>

#include "engine/base/Math.h"
#include "music/tracks/ChapterTiming.h"

namespace Velmora::Score {

using Recording::ChapterTiming;

namespace {

/// Notes this close together are one chord.
constexpr double SameOnsetSeconds = 0.0001;

// Needs the notes sorted by hit. Walking from the end means that the following note's links are
// already final when this one reads them.
void LinkNeighbours(std::vector<Baked>& notes) {
    std::array<double, Columns> nextInLane;
    nextInLane.fill(Baked::None);
    for (size_t i = notes.size(); i-- > 0;) {
        Baked& note = notes[i];
        const int lane = note.column >= 0 && note.column < Columns ? note.column : 0;
        // Lanes are followed across chapters, unlike nextAnyHit. A column out of range shares lane
        // 0 here.
        note.nextHit = std::exchange(nextInLane[lane], note.hit);
        if (i + 1 < notes.size() && notes[i + 1].chapter == note.chapter) {
            const Baked& next = notes[i + 1];
            // In a chord, the next note's own link is passed back: for hits at 10, 10 and 10.5,
            // both notes at 10 get 10.5.
            note.nextAnyHit = next.hit - note.hit > SameOnsetSeconds ? next.hit : next.nextAnyHit;
        }
    }
}

double EntryOf(const std::vector<double>& times, int chapter) {
    return chapter >= 0 && chapter < int(times.size()) ? times[chapter] : 0;
}

}  // namespace

BakedChart BakedChart::Bake(const Songs::SongDefinition* song) {
    BakedChart chart;
    if (!song || !song->chart) return chart;
    // Zero or less keeps the default, so the fall time that Speed divides by stays positive.
    if (song->fallSeconds > 0) chart.fallSeconds = song->fallSeconds;
    chart.trailingSeconds = std::max(0.0f, song->trailingSeconds);
    chart.chapterStarts = Recording::ChapterStarts(song->SegmentSeconds());

    // Reads chapterStarts, which must be filled before the first call.
    const auto timingOf = [&](int chapter) {
        return ChapterTiming{*song, chapter, chart.chapterStarts[chapter]};
    };
    for (int i = 0; i < song->SegmentCount(); ++i)
        chart.contentEnds.push_back(timingOf(i).PianoEnd());

    std::vector<int> written(chart.chapterStarts.size());
    for (ChartNote note : song->chart->notes) {
        const int chapter = Recording::NearestChapter(*song, note.chapter);
        // Clamped on the copy before Column() is asked for the lane; the song's chart stays as it
        // is.
        note.hole = Clamp(note.hole, 0, HarmonicaInputId::HolesPerOctave - 1);
        const double hit = timingOf(chapter).TakeTime(note.beat);
        // The tempo at the note's start holds for its whole length: at 120 BPM, 1.5 beats last
        // 0.75 seconds.
        const double secondsPerBeat = 60.0 / song->BpmAt(chapter, note.beat);
        const double tailEnd = hit + secondsPerBeat * std::max(0.0f, note.beats);
        chart.notes.push_back({.hit = hit,
                               .tailEnd = tailEnd,
                               .column = note.Column(),
                               .chapter = chapter,
                               .index = ++written[chapter],
                               .dir = note.dir});
        chart.contentEnds[chapter] = std::max(chart.contentEnds[chapter], tailEnd);
    }
    // Stable, so notes with the same hit keep their written order.
    std::ranges::stable_sort(chart.notes, {}, &Baked::hit);
    LinkNeighbours(chart.notes);
    return chart;
}

double BakedChart::StartOf(int chapter) const {
    return EntryOf(chapterStarts, chapter);
}

double BakedChart::ContentEndOf(int chapter) const {
    return EntryOf(contentEnds, chapter);
}

}  // namespace Velmora::Score
