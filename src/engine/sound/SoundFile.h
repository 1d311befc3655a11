#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Files.h"

namespace Velmora {

/// A mono or stereo recording at the mixer's rate.
struct SoundFile {
    int channels = 1;              ///< 1 or 2
    int frames = 0;                ///< samples of each channel
    std::vector<int16_t> samples;  ///< interleaved

    enum class Reading { Everything, HeaderOnly };
    /// Throws `std::runtime_error`, naming the file.
    static SoundFile Read(const Path& path, Reading reading = Reading::Everything);
    /// Only the `frames` frames from `start` on, which the file must hold.
    static SoundFile ReadPart(const Path& path, int start, int frames);
};

}  // namespace Velmora
