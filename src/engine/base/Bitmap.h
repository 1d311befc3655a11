#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"

namespace Velmora {

/// A picture in memory, top row first as in a file, with straight alpha.
struct Bitmap {
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    std::vector<Color32> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {})
        : width(width), height(height), pixels(size_t(width) * height, fill) {}

    Color32& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

}  // namespace Velmora
