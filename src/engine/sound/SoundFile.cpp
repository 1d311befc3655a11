#include "engine/sound/SoundFile.h"

#include <sndfile.hh>
#include <stdexcept>

#include "engine/platform/Device.h"

namespace Velmora {

SoundFile SoundFile::Read(const Path& path, Reading reading) {
    constexpr sf_count_t MostFrames = sf_count_t(SampleRate) * 3600;
    const auto fail = [&](const char* reason) {
        return std::runtime_error(path.string() + ": " + reason);
    };

    SndfileHandle file(path.string());
    if (file.error()) throw fail("cannot be read as sound");
    if (file.samplerate() != SampleRate || file.channels() > 2 || file.frames() > MostFrames) {
        throw fail("must be mono or stereo at 48 kHz, and under an hour long");
    }
    SoundFile sound{.channels = file.channels(), .frames = int(file.frames())};
    if (reading == Reading::HeaderOnly) return sound;

    sound.samples.resize(size_t(sound.frames) * sound.channels);
    if (file.readf(sound.samples.data(), sound.frames) != sound.frames) throw fail("is cut short");
    return sound;
}

}  // namespace Velmora
