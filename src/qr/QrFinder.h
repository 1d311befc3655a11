#pragma once

#include <array>
#include <span>
#include <vector>

#include "qr/QrCode.h"

/// The decoder's first half: from a grey picture to the places where a symbol's corners may be.
namespace Velmora::Songs::Share::QrDecoder {

struct Finder {
    float x, y;  ///< the centre; pixel i spans [i, i + 1), and y grows downward
    float size;  ///< of a module, in pixels
};
using Triple = std::array<Finder, 3>;

/// Dark and light, by a threshold that follows the picture's shading.
BitGrid Binarize(std::span<const uint8_t> luma, int width, int height);

/// The first `limit` patterns, from the top of the picture down.
std::vector<Finder> FindFinderPatterns(const BitGrid& dark, size_t limit);

/// The `limit` sets of three whose module sizes agree best, best first.
std::vector<Triple> TriplesByConsistency(std::span<const Finder> finders, size_t limit);

}  // namespace Velmora::Songs::Share::QrDecoder
