// The places' background loops: a classroom with a window open, a rooftop above a town and a
// meadow. Each is noise shaped by filters, with calls and strikes laid over it. Nothing gives the
// seam away: the filters go round the loop twice, so that they end as they begin, every slow change
// comes back to where it started, and a sound that runs over the end goes on at the start.

#include <algorithm>
#include <cmath>

#include "Banks.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace Velmora::Tools {
namespace {

/// Interleaved stereo, once round the loop.
class Loop {
public:
    explicit Loop(double seconds) : _frames(FramesIn(seconds)), _stereo(size_t(_frames) * 2) {}

    int Frames() const { return _frames; }
    const Samples& Stereo() const { return _stereo; }

    void Add(int channel, const Samples& loop, float gain) {
        for (int i = 0; i < _frames; ++i) _stereo[i * 2 + channel] += gain * loop[i];
    }
    /// From `seconds` on, at `pan` from -1, left, to 1, right.
    void Add(const Samples& mono, double seconds, float pan) {
        const float left = std::sqrt((1 - pan) / 2), right = std::sqrt((1 + pan) / 2);
        for (int i = 0; i < std::ssize(mono); ++i) {
            const int frame = (FramesIn(seconds) + i) % _frames;
            _stereo[frame * 2] += left * mono[i];
            _stereo[frame * 2 + 1] += right * mono[i];
        }
    }
    /// Its mean level, in dB below full scale, becomes `decibels`.
    void LevelTo(float decibels) {
        double energy = 0;
        for (const float sample : _stereo) energy += sample * sample;
        const double gain =
            std::pow(10, decibels / 20) / std::sqrt(energy / double(_stereo.size()));
        for (float& sample : _stereo) sample = float(sample * gain);
    }

private:
    int _frames;
    Samples _stereo;
};

/// A slow change round the loop, between `low` and `high`, through a new random value every
/// `seconds` or so, smoothly: each stretch is a cubic through its neighbours.
Samples Drift(SeededRandom& random, int frames, double seconds, float low, float high) {
    const int knots = std::max(3, int(std::lround(double(frames) / FramesIn(seconds))));
    std::vector<float> values(knots);
    for (float& value : values) value = random.Range(low, high);
    Samples drift(frames);
    for (int i = 0; i < frames; ++i) {
        const double at = double(i) * knots / frames;
        const int k = int(at);
        const float t = float(at - k);
        const auto knot = [&](int offset) { return values[(k + offset + knots) % knots]; };
        const float p0 = knot(-1), p1 = knot(0), p2 = knot(1), p3 = knot(2);
        const float value =
            p1 +
            0.5f * t *
                (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
        drift[i] = Clamp(value, low, high);
    }
    return drift;
}

/// Noise through a band that may move, with the band's edges in hertz at each frame, and at a mean
/// level of 1. Three poles above and two below keep it soft rather than hissing.
Samples Band(SeededRandom& random, int frames, const Samples& lowHertz, const Samples& highHertz) {
    Samples white(frames), band(frames);
    for (float& sample : white) sample = random.Range(-1, 1);
    float once = 0, twice = 0, thrice = 0, below = 0, belowTwice = 0;
    for (int i = 0; i < frames * 2; ++i) {
        const int at = i % frames;
        const float open = 1 - std::exp(-Tau * highHertz[at] / Rate);
        const float closed = 1 - std::exp(-Tau * lowHertz[at] / Rate);
        once += (white[at] - once) * open;
        twice += (once - twice) * open;
        thrice += (twice - thrice) * open;
        below += (thrice - below) * closed;
        belowTwice += (thrice - below - belowTwice) * closed;
        band[at] = thrice - below - belowTwice;
    }
    double energy = 0;
    for (const float sample : band) energy += sample * sample;
    for (float& sample : band) sample /= float(std::sqrt(energy / frames));
    return band;
}

Samples Band(SeededRandom& random, int frames, float lowHertz, float highHertz) {
    return Band(random, frames, Samples(frames, lowHertz), Samples(frames, highHertz));
}

/// The noise of air: a band whose loudness and brightness follow the gusts, which are 0 to 1.
void AddWind(Loop& loop, SeededRandom& random, float lowHertz, float highHertz, float gain,
             double gustSeconds) {
    for (int channel = 0; channel < 2; ++channel) {
        const Samples gust = Drift(random, loop.Frames(), gustSeconds, 0, 1);
        Samples low(loop.Frames()), high(loop.Frames());
        for (int i = 0; i < loop.Frames(); ++i) {
            low[i] = lowHertz * (1 + 0.6f * gust[i]);
            high[i] = highHertz * (0.7f + 0.6f * gust[i]);
        }
        Samples wind = Band(random, loop.Frames(), low, high);
        for (int i = 0; i < loop.Frames(); ++i) wind[i] *= 0.25f + gust[i] * gust[i];
        loop.Add(channel, wind, gain);
    }
}

/// Leaves or grass stirring as the wind passes: bright noise, broken into many small brushes,
/// which swells with the gusts.
void AddRustle(Loop& loop, SeededRandom& random, float lowHertz, float highHertz, float gain,
               double gustSeconds) {
    const Samples gust = Drift(random, loop.Frames(), gustSeconds, 0, 1);
    for (int channel = 0; channel < 2; ++channel) {
        Samples rustle = Band(random, loop.Frames(), lowHertz, highHertz);
        // Brushes of a tenth of a second or so: noise slowed down until each is heard on its own.
        const Samples brushes = Band(random, loop.Frames(), 1, 14);
        for (int i = 0; i < loop.Frames(); ++i) {
            const float at = gust[(i + FramesIn(0.3) * channel) % loop.Frames()];
            const float brush = std::max(0.0f, 1 + 0.6f * brushes[i]);
            rustle[i] *= (0.2f + at * at) * brush;
        }
        loop.Add(channel, rustle, gain);
    }
}

/// One call: a row of like chirps, each a whistle gliding over its length.
struct Call {
    float hertz;
    float slide;  ///< octaves from a chirp's start to its end
    float arch;   ///< octaves that its middle rises by
    float step;   ///< octaves from one chirp to the next
    float chirpSeconds;
    float gapSeconds;
    int chirps;
};

struct Bird {
    Call call;
    float level;
    float pan;
    std::vector<float> callTimes;
    float overtone = 0.08f;  ///< the second harmonic against the first
};

Samples Chirp(const Call& call, float hertz, float level, float overtone) {
    Samples chirp(FramesIn(call.chirpSeconds));
    double phase = 0;
    for (int i = 0; i < std::ssize(chirp); ++i) {
        const float t = float(i) / float(chirp.size());
        const float swell = std::sin(Pi * t);
        const float flutter = 0.012f * std::sin(Tau * 55 * float(i) / Rate);
        phase += Tau * hertz * std::exp2(call.slide * t + call.arch * swell + flutter) / Rate;
        chirp[i] = level * swell * swell *
                   float(std::sin(phase) + overtone * swell * std::sin(2 * phase + 0.7));
    }
    return chirp;
}

void AddBirds(Loop& loop, SeededRandom& random, std::initializer_list<Bird> birds) {
    for (const Bird& bird : birds) {
        for (double at : bird.callTimes) {
            const float mood = random.Range(-0.04f, 0.04f);
            for (int chirp = 0; chirp < bird.call.chirps; ++chirp) {
                const float hertz =
                    bird.call.hertz * std::exp2(mood + bird.call.step * float(chirp));
                const float level = bird.level * random.Range(0.65f, 1);
                loop.Add(Chirp(bird.call, hertz, level, bird.overtone), at, bird.pan);
                at += bird.call.chirpSeconds + bird.call.gapSeconds * random.Range(0.85f, 1.15f);
            }
        }
    }
}

/// A song of fluted notes, each its own pitch, as a blackbird sings from a tree some way off.
void AddSong(Loop& loop, SeededRandom& random, double at, float level, float pan) {
    const int notes = int(random.Range(5, 9));
    for (int note = 0; note < notes; ++note) {
        const Call call{.hertz = random.Range(1500, 2900),
                        .slide = random.Range(-0.5f, 0.4f),
                        .arch = random.Range(-0.1f, 0.25f),
                        .chirpSeconds = random.Range(0.09f, 0.26f),
                        .chirps = 1};
        // The phrase ends in a soft twitter.
        const bool twitter = note == notes - 1;
        const Call last{.hertz = 4200, .slide = -0.3f, .chirpSeconds = 0.03f, .chirps = 1};
        for (int chirp = 0; chirp < (twitter ? 5 : 1); ++chirp) {
            const Call& sung = twitter ? last : call;
            loop.Add(Chirp(sung, sung.hertz * random.Range(0.95f, 1.05f),
                           level * random.Range(0.6f, 1) * (twitter ? 0.5f : 1), 0.12f),
                     at, pan);
            at += sung.chirpSeconds + (twitter ? 0.025 : random.Range(0.04f, 0.12f));
        }
    }
}

/// Darker with distance: a gentle low pass, once over.
Samples Far(Samples sound, float hertz) {
    const float step = 1 - std::exp(-Tau * hertz / Rate);
    float once = 0, twice = 0;
    for (float& sample : sound) {
        once += (sample - once) * step;
        twice += (once - twice) * step;
        sample = twice;
    }
    return sound;
}

/// A pigeon on the next roof: "croo, crooo-oo", low and round, with the breath in it.
Samples Coo(SeededRandom& random, float level) {
    struct Syllable {
        float seconds, rise, gapSeconds;
    };
    constexpr Syllable syllables[] = {
        {0.28f, 0.10f, 0.12f}, {0.62f, 0.22f, 0.10f}, {0.30f, -0.05f, 0}};
    const float hertz = random.Range(300, 340);
    Samples coo;
    for (const Syllable& syllable : syllables) {
        const int frames = FramesIn(syllable.seconds);
        double phase = 0;
        for (int i = 0; i < frames; ++i) {
            const float t = float(i) / float(frames);
            const float swell = std::pow(std::sin(Pi * std::sqrt(t)), 2.0f);
            phase += Tau * hertz * std::exp2(syllable.rise * std::sin(Pi * t)) / Rate;
            const float breath = random.Range(-1, 1) * 0.08f;
            coo.push_back(level * swell *
                          float(std::sin(phase) + 0.3 * std::sin(2 * phase) + breath));
        }
        coo.resize(coo.size() + FramesIn(syllable.gapSeconds));
    }
    return Far(std::move(coo), 1400);
}

/// The bell of a sheep grazing far off: a few strikes as it moves, with a bell's inharmonic ring.
Samples BellStrikes(SeededRandom& random, float level) {
    constexpr float Partials[][3] = {{1, 1, 0.9f},
                                     {2.32f, 0.45f, 0.45f},
                                     {4.25f, 0.2f, 0.25f},
                                     {6.63f, 0.08f, 0.15f}};  // ratio, strength, seconds
    const float hertz = random.Range(780, 860);
    const int strikes = int(random.Range(2, 5));
    // Long enough for the last strike to ring down to nothing.
    Samples bell(FramesIn(0.5 * strikes + 8 * Partials[0][2]));
    int at = 0;
    for (int strike = 0; strike < strikes; ++strike) {
        const float force = level * random.Range(0.4f, 1);
        for (const auto& [ratio, strength, seconds] : Partials) {
            const float hz = hertz * ratio * random.Range(0.998f, 1.002f);
            for (int i = 0; at + i < std::ssize(bell); ++i) {
                const float t = float(i) / Rate;
                const float attack = SmoothStep(Clamp01(t / 0.004f));
                bell[at + i] +=
                    force * strength * attack * std::exp(-t / seconds) * std::sin(Tau * hz * t);
            }
        }
        at += FramesIn(random.Range(0.22f, 0.5f));
    }
    return Far(std::move(bell), 2200);
}

/// A car a few streets away: a low roar that rises and falls as it passes.
void AddCar(Loop& loop, SeededRandom& random, double at, double seconds, float gain, float pan) {
    const int frames = FramesIn(seconds);
    Samples roar = Band(random, frames, 70, 420);
    const Samples engine = Band(random, frames, 110, 180);
    for (int i = 0; i < frames; ++i) {
        const float near = std::sin(Pi * float(i) / float(frames));
        roar[i] = gain * near * near * near * (roar[i] + 0.5f * engine[i]);
    }
    loop.Add(roar, at, pan);
}

// Mean levels in dB below full scale, as heard in the overview, where the ambience is loudest.
// Indoors it is a hush under the music; outdoors there is more going on.
constexpr float ClassroomDb = -43;
constexpr float RooftopDb = -40;
constexpr float MeadowDb = -40;

Samples Classroom() {
    SeededRandom random(7);
    Loop loop(26);
    // The hush of the room itself, and the window's breeze in the leaves outside.
    for (int channel = 0; channel < 2; ++channel) {
        loop.Add(channel, Band(random, loop.Frames(), 60, 260), 1);
        loop.Add(channel, Band(random, loop.Frames(), 220, 1100), 0.5f);
    }
    AddRustle(loop, random, 700, 2600, 0.6f, 3.5);
    AddBirds(
        loop, random,
        {{{3300, -0.25f, 0.30f, -0.02f, 0.075f, 0.13f, 3}, 3.5f, -0.7f, {1.2f, 3.1f, 12.6f, 20.3f}},
         {{2750, -0.04f, 0.03f, -0.24f, 0.300f, 0.09f, 2}, 2.2f, -0.3f, {6.4f, 16.9f, 18.6f}},
         {{4700, -0.45f, 0.05f, -0.015f, 0.035f, 0.035f, 11}, 1.4f, 0.2f, {9.3f, 23.2f}},
         {{2300, 0.50f, 0.00f, 0.05f, 0.110f, 0.20f, 2}, 1.1f, 0.5f, {4.7f, 14.4f, 24.9f}}});
    loop.LevelTo(ClassroomDb);
    return loop.Stereo();
}

/// A town below: traffic streets away, a pigeon on the next roof, sparrows, and wind at the height.
Samples Rooftop() {
    SeededRandom random(11);
    Loop loop(31);
    for (int channel = 0; channel < 2; ++channel) {
        const Samples swell = Drift(random, loop.Frames(), 6, 0.6f, 1);
        Samples town = Band(random, loop.Frames(), 35, 300);
        for (int i = 0; i < loop.Frames(); ++i) town[i] *= swell[i];
        loop.Add(channel, town, 1);
    }
    for (const auto& [at, seconds, pan] :
         {std::tuple{2.0, 9.0, -0.6f}, {11.5, 7.0, 0.5f}, {19.0, 10.0, 0.1f}, {26.5, 8.0, -0.3f}}) {
        AddCar(loop, random, at, seconds, random.Range(0.5f, 0.9f), pan);
    }
    AddWind(loop, random, 180, 900, 0.8f, 4);
    for (const auto& [at, pan] : {std::pair{5.2, 0.55f}, {17.8, 0.6f}, {18.9, 0.6f}}) {
        loop.Add(Coo(random, 2.2f), at, pan);
    }
    // House sparrows: short, plain cheeps in twos and threes.
    AddBirds(
        loop, random,
        {{{3600, -0.35f, 0.15f, 0.04f, 0.07f, 0.11f, 3}, 4.5f, -0.4f, {3.4f, 9.1f, 22.7f, 28.3f}},
         {{3100, -0.2f, 0.25f, -0.03f, 0.06f, 0.16f, 2}, 3.2f, 0.3f, {7.6f, 14.2f, 24.4f}},
         {{4200, -0.5f, 0.1f, 0.0f, 0.05f, 0.09f, 4}, 2.0f, -0.8f, {12.9f, 30.1f}}});
    loop.LevelTo(RooftopDb);
    return loop.Stereo();
}

/// Open grass: wind through it, birds near and far, and a sheep's bell over the hill.
Samples Meadow() {
    SeededRandom random(23);
    Loop loop(34);
    AddWind(loop, random, 90, 600, 1, 5);
    AddRustle(loop, random, 1200, 4500, 0.6f, 5);
    // A skylark high up, its warble running on; a blackbird's phrases; a finch now and then.
    const Call warble{2900, 0.35f, 0.2f, 0, 0.045f, 0.018f, 1};
    for (double at = 0; at < 34; at += warble.chirpSeconds + warble.gapSeconds) {
        const float hertz = warble.hertz * std::exp2(random.Range(-0.35f, 0.45f));
        const float rise = 0.5f + 0.5f * std::sin(Tau * float(at) / 17);
        loop.Add(Chirp(warble, hertz, 1.0f * rise * random.Range(0.5f, 1), 0.05f), at, 0.25f);
    }
    for (const auto& [at, pan] :
         {std::pair{1.5, -0.55f}, {9.8, -0.5f}, {20.6, -0.6f}, {28.4, -0.45f}}) {
        AddSong(loop, random, at, 3.0f, pan);
    }
    AddBirds(loop, random,
             {{{4300, -0.6f, 0.1f, 0.0f, 0.04f, 0.05f, 7}, 2.5f, 0.7f, {6.1f, 16.4f, 25.2f}}});
    for (const auto& [at, pan] :
         {std::pair{4.0, 0.65f}, {13.3, 0.7f}, {23.5, 0.6f}, {31.0, 0.7f}}) {
        loop.Add(BellStrikes(random, 1.5f), at, pan);
    }
    loop.LevelTo(MeadowDb);
    return loop.Stereo();
}

}  // namespace

BankWriter MakeAmbience() {
    BankWriter bank(2);
    // Out of doors there are no walls to send much to.
    const auto add = [&](const std::string& event, const Samples& stereo, float reverb) {
        bank.Add(event, stereo,
                 {{"loopFrames", stereo.size() / 2},
                  {"reverb", reverb},
                  {"parameter", "Ambient_Volume"},
                  {"parameterMax", 100},
                  {"readWhenPlayed", true}});
    };
    add("Play_Ambient_Classroom", Classroom(), 0.8f);
    add("Play_Ambient_Rooftop", Rooftop(), 0.25f);
    add("Play_Ambient_Grassland", Meadow(), 0.25f);
    return bank;
}

}  // namespace Velmora::Tools
