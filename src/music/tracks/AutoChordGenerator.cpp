/*
 * Slides a window over the melody, weighs how long each pitch class sounds in it, and picks the
 * best of five chords. Generate drives this: Listen gathers the weights, Pick scores them, and
 * Append closes a segment once the pick changes. The chord in force goes back into Pick, so each
 * choice leans on the one before. FitToMelody runs last, because it needs finished segments whose
 * edges it can move to the notes.
 */
#include "music/tracks/AutoChordGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora::Audio::AutoChordGenerator {
namespace {

// A note shorter than this, even one with no duration, is weighed as if it lasted this long.
constexpr double MinNoteSeconds = 0.18;
constexpr double RestThreshold = 0.2;
constexpr double SnapSeconds = 0.35;
constexpr double TailSeconds = 0.5;
constexpr double OutsidePenalty = 0.6;
constexpr double Hysteresis = 1.12;
constexpr double DownbeatBonus = 1.1;
constexpr double MinSegmentSeconds = 0.15;
constexpr double EdgeSeconds = 0.05;  ///< this near a window's edge counts as on it
constexpr double Never = std::numeric_limits<double>::infinity();

// The index ties each name to its row in Tones. On equal scores the earlier entry wins.
constexpr std::array<std::string_view, 5> Candidates{"C", "G", "Am", "Em", "F"};
/// Root, third and fifth of each candidate.
constexpr std::array<std::array<int, 3>, 5> Tones{
    {{0, 4, 7}, {7, 11, 2}, {9, 0, 4}, {4, 7, 11}, {5, 9, 0}}};
// A lone C fits three chords: it scores 1.25 per second as the root of C, 1.15 as the third of Am
// and 1.0 as the fifth of F, so C is picked.
constexpr std::array<double, 3> RoleWeight{1.25, 1.15, 1.0};

double EndOf(const Note& note) {
    return note.time + std::max(note.duration, MinNoteSeconds);
}

// A negative pitch would give a negative array index, and an endless or NaN time would spoil the
// range that Generate walks through. EndOf lets a NaN duration through, so it is caught here.
bool Counts(const Note& note) {
    return note.midi >= 0 && std::isfinite(EndOf(note));
}

struct Window {
    std::array<double, 12> weights{};
    double total = 0;
    int firstPitchClass = -1;
    double nextChange = Never;  ///< the first start or end of a note from the window's start on
};

Window Listen(const std::vector<Note>& melody, double from, double to) {
    Window window;
    double firstTime = Never;
    for (const Note& note : melody) {
        const double end = EndOf(note);
        if (!Counts(note) || end <= from) continue;
        // A note held over from before can change the window only by ending, a fresh one by
        // starting. Notes beyond the window take part too, which tells Generate how far it may
        // skip.
        const bool fresh = note.time >= from - EdgeSeconds;
        window.nextChange = std::min(window.nextChange, fresh ? note.time : end);

        const double overlap = std::min(end, to) - std::max(note.time, from);
        // This also drops notes that start after the window, whose overlap is negative.
        if (overlap <= 0.01) continue;
        window.weights[note.midi % 12] += overlap;
        window.total += overlap;
        if (fresh && note.time < firstTime) {
            firstTime = note.time;
            window.firstPitchClass = note.midi % 12;
        }
    }
    return window;
}

}  // namespace

std::vector<Segment> Generate(const std::vector<Note>& melody, double windowSeconds) {
    // Without a usable note these stay infinite, the loop never runs and the result is empty.
    double start = Never, end = -Never;
    for (const Note& note : melody) {
        if (!Counts(note)) continue;
        start = std::min(start, note.time);
        end = std::max(end, EndOf(note));
    }
    const double length = windowSeconds > 0.4 ? windowSeconds : 2;

    std::vector<Segment> segments;
    std::string_view open;
    double openedAt = 0;
    for (double t = start; t < end - EdgeSeconds;) {
        const double windowEnd = t + length;
        const Window window = Listen(melody, t, windowEnd);
        // A nearly silent window picks no chord, which closes the open one and leaves a gap.
        const std::string_view picked =
            window.total < RestThreshold
                ? std::string_view()
                : Pick(window.weights, window.total, open, window.firstPitchClass);
        if (picked != open) {
            if (!open.empty()) Append(segments, open, openedAt, t);
            open = picked;
            openedAt = t;
        }

        // Until a note starts or ends, every further window would hear and pick the same.
        const double alike = std::max(0.0, std::floor((window.nextChange - windowEnd) / length));
        // With 2 s windows, a window end at 4 and the next change at 11, three windows are alike,
        // so the walk goes on at 10, in the window that hears the change.
        const double next = windowEnd + alike * length;
        if (!(next > t)) break;  // so far out that a window is below a double's precision
        t = next;
    }
    if (!open.empty()) Append(segments, open, openedAt, end);
    FitToMelody(segments, melody);
    return segments;
}

// Some candidate is returned even if every score is negative. The view points into Candidates, so
// Generate can keep it from window to window.
std::string_view Pick(const std::array<double, 12>& weights, double total,
                      std::string_view previous, int firstPitchClass) {
    size_t best = 0;
    double bestScore = -Never;
    for (size_t i = 0; i < Candidates.size(); ++i) {
        double inside = 0, score = 0;
        for (size_t role = 0; role < RoleWeight.size(); ++role) {
            inside += weights[Tones[i][role]];
            score += RoleWeight[role] * weights[Tones[i][role]];
        }
        score -= OutsidePenalty * std::max(0.0, total - inside);
        // Only positive scores are raised, since a factor above 1 would push a negative one down.
        // After Am, a second of C gives Am 1.15 * 1.12 = 1.288 against 1.25 for C. If that C also
        // starts the window, C gets 1.375 and wins.
        if (score > 0 && Candidates[i] == previous) score *= Hysteresis;
        if (score > 0 && Tones[i][0] == firstPitchClass) score *= DownbeatBonus;
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return Candidates[best];
}

void Append(std::vector<Segment>& segments, std::string_view chord, double from, double to) {
    if (to - from >= MinSegmentSeconds) segments.push_back({from, to - from, std::string(chord)});
}

void FitToMelody(std::vector<Segment>& segments, const std::vector<Note>& melody) {
    std::vector<Segment> fitted;
    for (const Segment& segment : segments) {
        double from = segment.time, to = segment.time + segment.duration;
        double earliest = Never, latest = -Never;
        for (const Note& note : melody) {
            if (!Counts(note) || EndOf(note) <= from || note.time >= to) continue;
            // A note held from long before the segment must not drag its start back, but its end
            // still counts for `latest`.
            if (note.time >= from - SnapSeconds) earliest = std::min(earliest, note.time);
            latest = std::max(latest, EndOf(note));
        }
        if (!fitted.empty()) earliest = std::max(earliest, fitted.back().time + 0.4);
        // If no note starts here, `earliest` is infinite and the start stays. It also stays if the
        // move would leave 0.3 s or less.
        if (to - earliest > 0.3) from = earliest;
        // The end only moves inwards: with a last note ending at 3.1, a segment up to 5 stops at
        // 3.6.
        if (latest > -Never) to = std::min(to, latest + TailSeconds);
        Append(fitted, segment.chord, from, to);
    }
    segments = std::move(fitted);
}

}  // namespace Velmora::Audio::AutoChordGenerator
