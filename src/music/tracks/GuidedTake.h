#pragma once

#include <string_view>

#include "music/tracks/ChapterTiming.h"
#include "music/tracks/PerformanceNote.h"

/// Corrects a take that followed a chart, so that it lines up with the accompaniment.
namespace Velmora::Recording::GuidedTake {

/// A note earlier than this before the chapter's first chart note was only a warm-up.
inline constexpr double FirstBeatGraceSeconds = 0.3;
/// A note that follows another this closely is part of its chord, or a slip, and does not cut it.
inline constexpr double SnapGhostSeconds = 0.15;

/// The chapter's chart note of that hole and breath nearest to `takeTime`, if within `tolerance`.
const Score::ChartNote* TryMatchChartBeat(const ChapterTiming& timing, std::string_view inputId,
                                          double takeTime, double tolerance);

/// The take as it is stored, in the order played: a note that matches the chart gets the chart's
/// beat and length, up to the next note; any other stays as played.
std::vector<PerformanceNote> SnapToChart(const ChapterTiming& timing,
                                         const std::vector<PerformanceNote>& take,
                                         double tolerance);

}  // namespace Velmora::Recording::GuidedTake
