#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bitmap.h"

namespace Velmora::ImageFile {

inline constexpr int64_t MaxPixels = 64'000'000;

enum class Channels { Rgb, Rgba };

/// Empty on failure.
std::string EncodePng(const Bitmap& picture, Channels channels);

/// A PNG or a JPEG. Nothing for anything else, anything broken, or anything that declares more than
/// `MaxPixels`, which is refused before memory is taken for it.
std::optional<Bitmap> Decode(std::string_view bytes);

/// The width and height that a PNG declares, without decoding it. Refuses what `Decode` would on
/// sight.
std::optional<std::pair<int, int>> PngSize(std::string_view bytes);

}  // namespace Velmora::ImageFile
