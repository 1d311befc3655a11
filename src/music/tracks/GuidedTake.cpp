/*
 * Turns a take from take time into stored time, note by note. SnapToChart drops the warm-up, asks
 * TryMatchChartBeat for a chart note, and takes over its beat and length or merely rescales what
 * was played. Once all notes are on the stored time line, CutAtNextNote shortens the snapped ones.
 */
#include "music/tracks/GuidedTake.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "music/songs/HarmonicaInputId.h"

namespace Velmora::Recording::GuidedTake {
namespace {

// In take time, like the notes it is compared with. Without a chart note in the chapter, beat 0
// stands in.
double FirstHit(const ChapterTiming& timing) {
    std::optional<float> first;
    if (timing.song.chart) {
        for (const Score::ChartNote& note : timing.song.chart->notes) {
            if (note.chapter == timing.chapter && (!first || note.beat < *first)) first = note.beat;
        }
    }
    return timing.TakeTime(first.value_or(0));
}

// Chart lengths may reach into the next note played, so snapped notes are trimmed here. Unsnapped
// ones keep their length but still cut others.
void CutAtNextNote(std::vector<PerformanceNote>& notes, const std::vector<size_t>& snapped) {
    std::vector<double> starts;
    for (const PerformanceNote& note : notes) starts.push_back(note.Time);
    std::ranges::sort(starts);
    for (const size_t index : snapped) {
        PerformanceNote& note = notes[index];
        // The starts are sorted, so this finds the first one at least 0.15 s later. For a note at
        // 1.0 and starts at 1.0, 1.1 and 1.5, that is 1.5, and a length of 1 s becomes 0.5.
        const auto next = std::ranges::partition_point(
            starts, [&](double start) { return start - note.Time < SnapGhostSeconds; });
        if (next != starts.end()) note.Duration = std::min(note.Duration, *next - note.Time);
    }
}

}  // namespace

const Score::ChartNote* TryMatchChartBeat(const ChapterTiming& timing, std::string_view inputId,
                                          double takeTime, double tolerance) {
    if (!timing.song.chart) return nullptr;
    const int column = HarmonicaInputId::ColumnOf(inputId);
    const int direction = HarmonicaInputId::DirectionOf(inputId);

    const Score::ChartNote* nearest = nullptr;
    double nearestDistance = 0;
    for (const Score::ChartNote& note : timing.song.chart->notes) {
        if (note.chapter != timing.chapter || note.Column() != column ||
            int(note.dir) != direction) {
            continue;
        }
        const double distance = std::abs(timing.TakeTime(note.beat) - takeTime);
        // On equal distance the note that comes first in the chart wins. A chart note is not used
        // up, so two played notes can match the same one.
        if (!nearest || distance < nearestDistance) {
            nearest = &note;
            nearestDistance = distance;
        }
    }
    return nearestDistance <= tolerance ? nearest : nullptr;
}

std::vector<PerformanceNote> SnapToChart(const ChapterTiming& timing,
                                         const std::vector<PerformanceNote>& take,
                                         double tolerance) {
    const double earliest = FirstHit(timing) - FirstBeatGraceSeconds;
    std::vector<PerformanceNote> kept;
    std::vector<size_t> snapped;
    for (PerformanceNote note : take) {
        if (note.Time < earliest) continue;
        // The match needs the time as played, so it comes before `note.Time` is overwritten.
        if (const auto* match = TryMatchChartBeat(timing, note.InputId, note.Time, tolerance)) {
            note.Time = timing.start + timing.StoredOffsetOfBeat(match->beat);
            note.Duration = timing.StoredLength(*match);
            // An index stays valid when `kept` grows, where a pointer would not. It is read before
            // the note is added, so it names that note's place.
            snapped.push_back(kept.size());
        } else {
            note.Time = timing.start + timing.StoredOffset(note.Time);
            note.Duration = std::max(0.0, timing.Factor() * note.Duration);
        }
        kept.push_back(std::move(note));
    }
    CutAtNextNote(kept, snapped);
    return kept;
}

}  // namespace Velmora::Recording::GuidedTake
