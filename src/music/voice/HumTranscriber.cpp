/*
 * Turns raw samples into a chart in stages, each fed by the one before. The pitch tracker's frames
 * become HeardFrames, CorrectTuning shifts their pitches in place, and the segment functions group
 * them into notes, which are moved to C and handed to PlaceOnBeats. No state survives a call, and
 * too little sound or voice ends the run early with an empty transcription.
 */
#include "music/voice/HumTranscriber.h"

#include "engine/base/Math.h"
#include "music/voice/HumKey.h"
#include "music/voice/HumRhythm.h"
#include "music/voice/HumSamples.h"
#include "music/voice/YinPitchTracker.h"

namespace Velmora::Songs::Voice::HumTranscriber {
namespace {

constexpr size_t MinSamples = 4096;
constexpr int Window = 1024;
// At 16 kHz this is 0.02 s, the value of HopSeconds, so the two have to change together.
constexpr int Hop = 320;
constexpr float FMin = 70;
constexpr float FMax = 1100;
constexpr float YinThreshold = 0.15f;
constexpr float MaxAperiodicity = 0.35f;
constexpr float SilenceDb = -32;  ///< against the recording's loud frames
constexpr float NoSignal = 1e-6f;
constexpr int MinVoicedFrames = 5;

constexpr YinPitchTracker::Settings Tracking{.sampleRate = SampleRate,
                                             .window = Window,
                                             .hop = Hop,
                                             .fMin = FMin,
                                             .fMax = FMax,
                                             .threshold = YinThreshold,
                                             .gateDb = SilenceDb};

std::vector<HeardFrame> Listen(std::span<const float> samples) {
    const auto frames = YinPitchTracker::Track(WithoutGlitches(samples), Tracking);
    // LoudLevel needs at least one frame, hence the test.
    const float loud = frames.empty() ? 0 : YinPitchTracker::LoudLevel(frames);
    if (loud <= NoSignal) return {};

    const float silence = loud * DecibelsToGain(SilenceDb);
    std::vector<HeardFrame> heard;
    for (const YinPitchTracker::Frame& frame : frames) {
        // The tracker gates on the whole window but this looks at its middle hop, so a frame can
        // have a pitch and still be silent.
        const bool silent = frame.rmsShort <= silence;
        const bool voiced = !silent && frame.f0 > 0 && std::isfinite(frame.f0) &&
                            frame.aperiodicity < MaxAperiodicity;
        const float pitch = voiced ? 69 + 12 * std::log2(frame.f0 / 440) : 0;
        heard.push_back({silent, voiced, pitch, frame.rmsShort});
    }
    return heard;
}

/// Takes out the singer's common offset from the tempered scale. Fractions of a semitone wrap
/// around, so they are averaged as angles.
void CorrectTuning(std::span<HeardFrame> frames) {
    constexpr double Turn = 2 * std::numbers::pi;
    double x = 0, y = 0;
    for (const HeardFrame& frame : frames) {
        if (!frame.voiced) continue;
        // Fractions of 0.9 and 0.1 average to 0 this way, where a plain mean would give 0.5.
        const double angle = Turn * (frame.pitch - std::floor(frame.pitch));
        x += std::cos(angle);
        y += std::sin(angle);
    }
    const float offset = float(std::atan2(y, x) / Turn);
    for (HeardFrame& frame : frames) {
        if (frame.voiced) frame.pitch -= offset;
    }
}

}  // namespace

HumTranscription Transcribe(std::span<const float> samples) {
    if (samples.size() < MinSamples) return {};
    std::vector<HeardFrame> frames = Listen(samples);
    // Also catches the empty list that Listen returns for a recording without signal.
    if (std::ranges::count(frames, true, &HeardFrame::voiced) < MinVoicedFrames) return {};
    CorrectTuning(frames);

    Segments segments = MergeScoops(SplitOnEnergyDips(TrackNotes(frames), frames));
    if (segments.empty()) return {};

    HumTranscription result;
    result.rawNoteCount = int(segments.size());
    result.keyShift = EstimateTonic(segments);
    for (Seg& segment : segments) segment.midi = SnapToCMajor(segment.midi - result.keyShift);
    const int shift = BestOctaveShift(segments);
    for (Seg& segment : segments) segment.midi = FoldIntoRange(segment.midi + shift);

    // Snapping and folding can bring neighbours to one pitch, so merging has to come after both.
    PlaceOnBeats(MergeSamePitch(segments), result);
    return result;
}

}  // namespace Velmora::Songs::Voice::HumTranscriber
