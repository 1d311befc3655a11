// An empty classroom with a window open: the hush of the room, a breeze, and birds some way off.

#include "Banks.h"
#include "engine/base/Random.h"

namespace Velmora::Tools {
namespace {

constexpr int LoopFrames = FramesIn(26);

/// Noise between two frequencies, at a mean level of 1. The filters go round the loop twice, so
/// that they end as they begin.
Samples NoiseLoop(SeededRandom& random, float lowHertz, float highHertz) {
    Samples white(LoopFrames), band(LoopFrames);
    for (float& sample : white) sample = random.Range(-1, 1);

    const float open = Tau * highHertz / Rate, closed = Tau * lowHertz / Rate;
    float once = 0, twice = 0, rumble = 0;
    for (int i = 0; i < LoopFrames * 2; ++i) {
        once += (white[i % LoopFrames] - once) * open;
        twice += (once - twice) * open;
        rumble += (twice - rumble) * closed;
        band[i % LoopFrames] = twice - rumble;
    }
    double energy = 0;
    for (const float sample : band) energy += sample * sample;
    for (float& sample : band) sample /= float(std::sqrt(energy / LoopFrames));
    return band;
}

void AddAir(Samples& stereo, SeededRandom& random) {
    for (int channel = 0; channel < 2; ++channel) {
        const Samples room = NoiseLoop(random, 60, 260);
        const Samples leaves = NoiseLoop(random, 700, 2600);
        for (int i = 0; i < LoopFrames; ++i) {
            const float turn = Tau * float(i) / LoopFrames + 0.15f * float(channel);
            const float gust = 0.5f + 0.3f * std::sin(2 * turn) + 0.2f * std::sin(5 * turn + 1);
            stereo[i * 2 + channel] += 0.0026f * room[i] + 0.0011f * gust * gust * leaves[i];
        }
    }
}

/// A call is a row of like chirps.
struct Bird {
    float hertz;
    float slide;  ///< octaves from a chirp's start to its end
    float arch;   ///< octaves that its middle rises by
    float step;   ///< octaves from one chirp to the next
    float chirpSeconds;
    float gapSeconds;
    int chirps;
    float level;
    float pan;
    std::vector<float> callTimes;
};

void AddChirp(Samples& stereo, const Bird& bird, float at, float hertz, float level) {
    const int frames = FramesIn(bird.chirpSeconds);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(frames);
        const float swell = std::sin(Pi * t);
        const float flutter = 0.012f * std::sin(Tau * 55 * float(i) / Rate);
        phase += Tau * hertz * std::exp2(bird.slide * t + bird.arch * swell + flutter) / Rate;
        const float sample = level * swell * swell * float(std::sin(phase));
        const int frame = (FramesIn(at) + i) % LoopFrames;
        stereo[frame * 2] += sample * std::sqrt(1 - bird.pan);
        stereo[frame * 2 + 1] += sample * std::sqrt(1 + bird.pan);
    }
}

void AddBirds(Samples& stereo, SeededRandom& random) {
    const Bird birds[] = {
        {3300, -0.25f, 0.30f, -0.02f, 0.075f, 0.13f, 3, 0.013f, -0.7f, {1.2f, 3.1f, 12.6f, 20.3f}},
        {2750, -0.04f, 0.03f, -0.24f, 0.300f, 0.09f, 2, 0.008f, -0.3f, {6.4f, 16.9f, 18.6f}},
        {4700, -0.45f, 0.05f, -0.015f, 0.035f, 0.035f, 11, 0.005f, 0.2f, {9.3f, 23.2f}},
        {2300, 0.50f, 0.00f, 0.05f, 0.110f, 0.20f, 2, 0.004f, 0.5f, {4.7f, 14.4f, 24.9f}},
    };
    for (const Bird& bird : birds) {
        for (float at : bird.callTimes) {
            const float mood = random.Range(-0.04f, 0.04f);
            for (int chirp = 0; chirp < bird.chirps; ++chirp) {
                const float hertz = bird.hertz * std::exp2(mood + bird.step * float(chirp));
                AddChirp(stereo, bird, at, hertz, bird.level * random.Range(0.65f, 1));
                at += bird.chirpSeconds + bird.gapSeconds * random.Range(0.85f, 1.15f);
            }
        }
    }
}

}  // namespace

BankWriter MakeAmbience() {
    SeededRandom random(7);
    Samples stereo(LoopFrames * 2);
    AddAir(stereo, random);
    AddBirds(stereo, random);

    BankWriter bank(2);
    bank.Add("Play_Ambient_Classroom", stereo,
             {{"loopFrames", LoopFrames},
              {"reverb", 0.8},
              {"parameter", "Ambient_Volume"},
              {"parameterMax", 100}});
    return bank;
}

}  // namespace Velmora::Tools
