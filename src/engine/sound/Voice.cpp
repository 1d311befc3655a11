/*
 * Plays one waveform by adding it to a mix bus a block at a time. The level and pause setters only
 * note what is wanted; MixInto moves toward it, with gains that ramp across the block instead of
 * jumping. Its result tells the caller whether to go on mixing the voice.
 */
#include "engine/sound/Voice.h"

#include <algorithm>
#include <cmath>

namespace Velmora {
namespace {

constexpr int ShortestFadeFrames = SampleRate / 125;
constexpr int LoopReleaseFrames = SampleRate / 2;
/// The share of a change of level that is made in one block.
constexpr float Glide = 0.4f;
constexpr float PerFrame = 1.0f / SoundBlockFrames;
/// Keeps the filter out of the denormal numbers, which are very slow.
constexpr float Floor = 1e-15f;

float Glided(float value, float target) {
    return std::abs(target - value) < 1e-5f ? target : value + (target - value) * Glide;
}

}  // namespace

VoiceLevels VoiceLevels::Panned(float dry, float pan, float reverb, float muffle) {
    pan = Clamp(pan, -1.0f, 1.0f);
    // The squares of left and right add up to twice `dry` squared: at 0 both are `dry`, at 1 right
    // is 1.41 times `dry` and left is 0.
    return {dry * std::sqrt(1 - pan), dry * std::sqrt(1 + pan), reverb, muffle};
}

void Voice::FadeOut(int frames) {
    frames = std::max(frames, ShortestFadeFrames);
    if (IsFading() && _fadeLeft <= frames) return;
    // Starts from the level that a running fade has reached: a step of 0.001 with 500 frames left
    // is 0.5, so 400 new frames make the step 0.00125.
    _fadeStep = (IsFading() ? _fadeStep * float(_fadeLeft) : 1) / float(frames);
    _fadeLeft = frames;
}

bool Voice::MixInto(MixBus& bus, bool held) {
    const float gateTo = _paused || held ? 0 : 1;
    // Silent for the whole block, so its position stands still; one that is also fading has
    // nothing left to be heard and is over.
    if (_gate == 0 && gateTo == 0) return !IsFading();

    if (_waveform.sustainFrames > 0 && _played >= _waveform.sustainFrames) {
        FadeOut(LoopReleaseFrames);
    }
    _waveform.channels == 2 ? Render<2>(bus, gateTo) : Render<1>(bus, gateTo);
    _played += SoundBlockFrames;
    return _fadeLeft != 0 && (_waveform.loopFrames > 0 || _position < _waveform.Frames());
}

template <int Channels>
void Voice::Render(MixBus& bus, float gateTo) {
    const VoiceLevels from = _levels;
    _levels = {Glided(from.left, _wanted.left), Glided(from.right, _wanted.right),
               Glided(from.reverb, _wanted.reverb), Glided(from.muffle, _wanted.muffle)};
    const VoiceLevels to = _levels;

    const int end = _waveform.Frames();
    const int frames = IsFading() ? std::min(_fadeLeft, SoundBlockFrames) : SoundBlockFrames;
    const float fade = IsFading() ? _fadeStep * float(_fadeLeft) : 1;
    std::array<float, 2> filtered = _filtered;

    for (int i = 0; i < frames; ++i, ++_position) {
        // A loop of 100 frames in 1000 goes from 1000 back to 900. An empty waveform without a
        // loop stops here before a sample is read.
        if (_position == end) {
            if (_waveform.loopFrames == 0) break;
            _position -= _waveform.loopFrames;
        }
        for (int c = 0; c < Channels; ++c) {
            const float sample = _waveform.samples[size_t(_position) * Channels + c];
            filtered[c] = filtered[c] * to.muffle + (sample * (1 - to.muffle) + Floor);
        }
        const float t = float(i) * PerFrame;
        const float gain = (fade - _fadeStep * float(i)) * (_gate + (gateTo - _gate) * t) / 32768;
        const float left = filtered[0] * gain;
        // Mono fills only the first slot, which then feeds both sides.
        const float right = filtered[Channels - 1] * gain;
        bus.dry[i * 2] += left * (from.left + (to.left - from.left) * t);
        bus.dry[i * 2 + 1] += right * (from.right + (to.right - from.right) * t);
        bus.reverb[i] += (left + right) * 0.5f * (from.reverb + (to.reverb - from.reverb) * t);
    }

    _filtered = filtered;
    _gate = gateTo;
    if (IsFading()) _fadeLeft -= frames;
}

}  // namespace Velmora
