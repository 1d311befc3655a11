#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Bitmap.h"

/// Reads flat pictures of a symbol, such as a saved card or a screenshot: it corrects for neither
/// perspective nor bending. Luma is a byte to a pixel, top row first, 0 for black.
namespace Velmora::Songs::Share::QrDecoder {

std::vector<uint8_t> ToLuma(const Bitmap& picture);

/// The payload; none, with a diagnostic for the log in `error`, when no symbol can be read.
std::vector<uint8_t> Decode(std::span<const uint8_t> luma, int width, int height,
                            std::string& error);

/// What a decoding run sees and tries, a line to a step.
std::string DebugReport(std::span<const uint8_t> luma, int width, int height);

}  // namespace Velmora::Songs::Share::QrDecoder
