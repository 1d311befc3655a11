/*
 * Reads 16-bit samples through libsndfile: a whole file, its header or one stretch. Both ways in
 * go through `Open`, so its limits on rate, channels and length hold for each `SoundFile` they
 * return.
 */
#include "engine/sound/SoundFile.h"

#include <sndfile.hh>
#include <stdexcept>

#include "engine/platform/Device.h"

namespace Velmora {

namespace {

std::runtime_error Failure(const Path& path, const char* reason) {
    return std::runtime_error(path.string() + ": " + reason);
}

SndfileHandle Open(const Path& path) {
    // An hour is 172,800,000 frames, so a count that passes fits the `int` in `SoundFile`.
    constexpr sf_count_t MostFrames = sf_count_t(SampleRate) * 3600;
    SndfileHandle file(path.string());
    if (file.error()) throw Failure(path, "cannot be read as sound");
    if (file.samplerate() != SampleRate || file.channels() > 2 || file.frames() > MostFrames) {
        throw Failure(path, "must be mono or stereo at 48 kHz, and under an hour long");
    }
    return file;
}

void ReadFrames(const Path& path, SndfileHandle& file, SoundFile& sound) {
    // `readf` counts frames, not samples, so a stereo buffer needs two values for each.
    sound.samples.resize(size_t(sound.frames) * sound.channels);
    if (file.readf(sound.samples.data(), sound.frames) != sound.frames)
        throw Failure(path, "is cut short");
}

}  // namespace

SoundFile SoundFile::Read(const Path& path, Reading reading) {
    SndfileHandle file = Open(path);
    SoundFile sound{.channels = file.channels(), .frames = int(file.frames())};
    if (reading == Reading::Everything) ReadFrames(path, file, sound);
    return sound;
}

SoundFile SoundFile::ReadPart(const Path& path, int start, int frames) {
    SndfileHandle file = Open(path);
    // Added as `sf_count_t`, so that two large `int` values do not overflow. The seek is tried
    // only once the range is known to fit.
    if (start < 0 || frames < 0 || start + sf_count_t(frames) > file.frames() ||
        file.seek(start, SEEK_SET) != start) {
        throw Failure(path, "is cut short");
    }
    SoundFile sound{.channels = file.channels(), .frames = frames};
    ReadFrames(path, file, sound);
    return sound;
}

}  // namespace Velmora
