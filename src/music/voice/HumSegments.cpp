/*
 * Turns pitch frames into note segments and then repairs the cuts. TrackNotes opens and closes
 * notes as it walks the frames, SplitOnEnergyDips cuts a segment where the loudness collapses and
 * returns, and MergeScoops and MergeSamePitch join neighbours that belong to one note. The passes
 * rely on segments in time order. They hand on `restBefore`, which keeps later passes from joining
 * across a pause or a cut.
 */
#include "music/voice/HumSegments.h"

#include <algorithm>
#include <optional>

#include "engine/base/Math.h"

namespace Velmora::Songs::Voice::HumTranscriber {
namespace {

// Seconds.
constexpr float MinNote = 0.1f;  ///< five frames come to just under this
constexpr float LongGap = 0.35f;
constexpr float MinSplitPart = 0.2f;
constexpr float MaxScoop = 0.26f;
constexpr float MaxLegatoGap = 0.03f;
constexpr float StutterGap = 0.05f;
constexpr float StutterRatio = 0.5f;

// Semitones.
constexpr float Hysteresis = 0.65f;
constexpr float CandidateSpread = 0.7f;

// Frames.
constexpr int MinSilentFrames = 2;
constexpr int ConfirmFrames = 3;
constexpr int OctaveConfirmFrames = 8;
constexpr int MaxGlitchFrames = 8;
constexpr int RecoveryFrames = 6;

float SecondsAt(int frame) {
    return float(frame) * HopSeconds;
}

int FrameAt(float seconds) {
    return RoundToInt(seconds / HopSeconds);
}

float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::ranges::nth_element(values, middle);
    // For an even count this is the upper of the two middle values. nth_element reorders the list,
    // which is why it is taken by value.
    return *middle;
}

bool Matches(float pitch, int midi) {
    return std::abs(pitch - float(midi)) < Hysteresis;
}

// Holds at most one open note and a run of candidate pitches that might replace it. Silence, a
// confirmed new pitch or too long without a match closes the note. Run moves the segments out, so
// a tracker serves for one pass.
class NoteTracker {
public:
    explicit NoteTracker(std::span<const HeardFrame> frames) : _frames(frames) {}

    Segments Run() && {
        for (int i = 0; i < int(_frames.size()); ++i) Hear(i, _frames[i]);
        Close(int(_frames.size()));
        return std::move(_segments);
    }

private:
    struct NoteAcc {
        int start;
        int lastStable;  ///< the last frame whose pitch matched
        int pitch;
        std::vector<float> vals;
    };

    void Hear(int i, const HeardFrame& frame) {
        if (frame.silent) {
            Close(i);
        } else if (!frame.voiced) {
            CloseIfLost(i);
        } else if (_note && Matches(frame.pitch, _note->pitch)) {
            _note->vals.push_back(frame.pitch);
            _note->lastStable = i;
        } else if (Confirms(frame.pitch)) {
            // The candidates are consecutive frames ending at `i`: with three of them at frame 20
            // the new note starts at 18. The old note ends there too, so the two touch.
            const int start = i + 1 - int(_pending.size());
            Close(start);
            _note = NoteAcc{start, i, RoundToInt(Median(_pending)), _pending};
        } else {
            CloseIfLost(i);
            return;
        }
        // Every outcome but an unconfirmed candidate gets here, so a silent, unvoiced or matching
        // frame breaks the run.
        _pending.clear();
    }

    /// Adds a candidate; true once enough of them agree on a new note.
    bool Confirms(float pitch) {
        // An outlier discards the run and becomes the first of a new one. With no candidates the
        // median is 0, and clearing the empty list changes nothing.
        if (std::abs(pitch - Median(_pending)) > CandidateSpread) _pending.clear();
        _pending.push_back(pitch);
        // A jump of whole octaves is more often the pitch tracker's slip than the singer's choice.
        const float jump = _note ? std::abs(Median(_pending) - float(_note->pitch)) : 0;
        // From note 60 to a median of 72.3 the jump is 12.3, within 0.7 of an octave, so eight
        // frames must agree instead of three. Without an open note the jump is 0 and three
        // suffice.
        const bool octaves = std::min(std::abs(jump - 12), std::abs(jump - 24)) < CandidateSpread;
        return int(_pending.size()) >= (octaves ? OctaveConfirmFrames : ConfirmFrames);
    }

    void CloseIfLost(int i) {
        // Short slips are bridged. If frame 10 matched last, the note survives through frame 18
        // and closes at 19, with its end set back to 11 so that the lost frames do not count.
        if (_note && i - _note->lastStable > MaxGlitchFrames) Close(_note->lastStable + 1);
    }

    void Close(int end) {
        // A note that is too short vanishes without moving `_lastEnd`, so the next rest test spans
        // it as well.
        if (_note && SecondsAt(end - _note->start) >= MinNote) {
            _segments.push_back({SecondsAt(_note->start), SecondsAt(end),
                                 RoundToInt(Median(_note->vals)),
                                 !_segments.empty() && IsRest(_lastEnd, _note->start)});
            _lastEnd = end;
        }
        _note.reset();
    }

    bool IsRest(int from, int to) const {
        int silent = 0;
        for (int i = from; i < to; ++i) silent += _frames[i].silent;
        // A long gap counts as a rest even if its frames were merely unvoiced or had no settled
        // pitch.
        return silent >= MinSilentFrames || SecondsAt(to - from) >= LongGap;
    }

    std::span<const HeardFrame> _frames;
    std::optional<NoteAcc> _note;
    std::vector<float> _pending;  ///< the pitches of the last few frames, none of them the note's
    Segments _segments;
    int _lastEnd = 0;
};

float Loudest(std::span<const HeardFrame> frames, int from, int to) {
    float loudest = 0;
    for (int i = from; i < to; ++i) loudest = std::max(loudest, frames[i].level);
    return loudest;
}

void SplitInto(Segments& parts, Seg part, std::span<const HeardFrame> frames) {
    const int shortest = FrameAt(MinSplitPart);
    const int end = std::min(int(frames.size()), FrameAt(part.end));
    // The search keeps the minimum length clear on both sides, so a segment shorter than twice
    // that passes through whole.
    for (int i = FrameAt(part.start) + shortest; i < end - shortest; ++i) {
        const float before = Loudest(frames, i - shortest, i);
        if (frames[i].level >= 0.25f * before) continue;
        while (i + 1 < end && frames[i + 1].level < frames[i].level) ++i;

        // The loop above has walked down to the lowest point of the dip, where the cut will fall.
        const HeardFrame& bottom = frames[i];
        const float after = Loudest(frames, i + 1, std::min(end, i + 1 + RecoveryFrames));
        // After a level of 0.8 and a bottom of 0.1, the sound must regain max(0.35, 0.4) = 0.4
        // within the next six frames. A plain fade-out fails this.
        const bool comesBack = after >= std::max(3.5f * bottom.level, 0.5f * before);
        const bool pitchChanges = bottom.voiced && !Matches(bottom.pitch, part.midi);
        if (!comesBack || pitchChanges || end - i < shortest) continue;

        parts.push_back({part.start, SecondsAt(i), part.midi, part.restBefore});
        part.start = SecondsAt(i);
        // Marks the cut so that MergeSamePitch does not undo it, unless the lengths of the parts
        // make it a stutter.
        part.restBefore = true;
        // With the loop's own increment, the search resumes a full minimum length after the cut.
        i += shortest - 1;
    }
    parts.push_back(part);
}

bool IsLegato(const Seg& from, const Seg& to) {
    return !to.restBefore && to.start - from.end <= MaxLegatoGap;
}

/// Whether `slide` is no more than a way into, or out of, `note`.
bool IsOrnamentOf(const Seg& slide, const Seg& note) {
    // The slide must lie one to three semitones below the note, so two segments cannot be
    // ornaments of each other.
    const int below = note.midi - slide.midi;
    return below >= 1 && below <= 3 && slide.Duration() < std::min(MaxScoop, note.Duration());
}

bool IsStutter(const Seg& first, const Seg& second) {
    // The braces select the overload of minmax that returns values; the one for two arguments
    // would return references to expired temporaries. Lengths of 0.1 and 0.3 s make a stutter, as
    // 0.1 is under half of 0.3.
    const auto [shorter, longer] = std::minmax({first.Duration(), second.Duration()});
    return second.start - first.end < StutterGap && shorter < StutterRatio * longer;
}

}  // namespace

Segments TrackNotes(std::span<const HeardFrame> frames) {
    return NoteTracker(frames).Run();
}

Segments SplitOnEnergyDips(const Segments& segments, std::span<const HeardFrame> frames) {
    Segments parts;
    for (const Seg& segment : segments) SplitInto(parts, segment, frames);
    return parts;
}

Segments MergeScoops(Segments segments) {
    for (size_t k = 0; k + 1 < segments.size();) {
        Seg& current = segments[k];
        const Seg& next = segments[k + 1];
        const bool opensPhrase = k == 0 || current.restBefore;
        // The size test comes first because it guards the access to `k + 2`.
        const bool closesPhrase = k + 2 == segments.size() || !IsLegato(next, segments[k + 2]);
        const bool scoop = opensPhrase && IsOrnamentOf(current, next);
        const bool tail = closesPhrase && IsOrnamentOf(next, current);
        if (IsLegato(current, next) && (scoop || tail)) {
            // A scoop takes the pitch it leads to, while a tail leaves the main note's pitch
            // alone. Both reads of `next` must precede the erase, which shifts the following
            // segment into its place. `k` then stays put, so the joined segment is tested against
            // its new neighbour.
            if (scoop) current.midi = next.midi;
            current.end = next.end;
            segments.erase(segments.begin() + k + 1);
        } else {
            ++k;
        }
    }
    return segments;
}

Segments MergeSamePitch(const Segments& segments) {
    Segments merged;
    for (const Seg& segment : segments) {
        if (!merged.empty() && merged.back().midi == segment.midi &&
            (!segment.restBefore || IsStutter(merged.back(), segment))) {
            // The joined note also covers any gap between the two, and keeps the first one's
            // `restBefore`.
            merged.back().end = segment.end;
        } else {
            merged.push_back(segment);
        }
    }
    return merged;
}

}  // namespace Velmora::Songs::Voice::HumTranscriber
