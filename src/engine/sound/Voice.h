#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/platform/Device.h"

namespace Velmora {

/// Sound at the mixer's rate. The samples must outlive every voice that plays them.
struct Waveform {
    std::span<const int16_t> samples;  ///< interleaved
    int channels = 1;                  ///< 1 or 2
    int loopFrames = 0;                ///< the last so many frames repeat; 0 plays once
    int sustainFrames = 0;             ///< a loop dies away after this long; 0 never

    int Frames() const { return int(samples.size()) / channels; }
};

/// How much of a voice goes where, as linear factors.
struct VoiceLevels {
    float left = 1;
    float right = 1;
    float reverb = 0;
    float muffle = 0;  ///< 0 leaves the tone alone; toward 1 it gets darker

    /// `pan` is from -1, left, to 1, right; the power is the same wherever it is.
    static VoiceLevels Panned(float dry, float pan, float reverb, float muffle = 0);
    bool operator==(const VoiceLevels&) const = default;
};

/// One block of what the voices add up to.
struct MixBus {
    std::array<float, SoundBlockFrames * 2> dry{};
    std::array<float, SoundBlockFrames> reverb{};
};

/// One sounding of a waveform. Nothing that is asked of it makes it click.
class Voice {
public:
    Voice() = default;
    Voice(const Waveform& waveform, const VoiceLevels& levels)
        : _waveform(waveform), _levels(levels), _wanted(levels) {}

    /// Never puts off an end that is already nearer.
    void FadeOut(int frames);
    void SetPaused(bool paused) { _paused = paused; }
    void SetLevels(const VoiceLevels& levels) { _wanted = levels; }

    bool IsFading() const { return _fadeLeft >= 0; }
    bool IsEndless() const { return _waveform.loopFrames > 0 && _waveform.sustainFrames == 0; }

    /// Adds its next block; `held` pauses it for that block. False once it is over.
    bool MixInto(MixBus& bus, bool held);

private:
    template <int Channels>
    void Render(MixBus& bus, float gateTo);

    Waveform _waveform;
    VoiceLevels _levels;
    VoiceLevels _wanted;
    int _position = 0;
    int64_t _played = 0;
    int _fadeLeft = -1;  ///< frames; negative until it is stopped
    float _fadeStep = 0;
    float _gate = 1;  ///< 0 while paused
    std::array<float, 2> _filtered{};
    bool _paused = false;
};

}  // namespace Velmora
