#pragma once

#include <span>
#include <vector>

#include "engine/base/Bitmap.h"
#include "qr/QrCode.h"

namespace Velmora::Testing {

/// The same bytes for the same count.
std::vector<uint8_t> ArbitraryBytes(size_t count);

/// Black on white, with a quiet zone of four modules.
Bitmap PictureOf(const Songs::Share::QrCode& code, int pixelsPerModule);
Bitmap TurnedAQuarter(const Bitmap& picture);
std::string EncodeJpeg(const Bitmap& picture, int quality);

/// What an independent scanner reads in the picture; nothing when it finds no symbol.
std::vector<uint8_t> ReadWithZbar(const Bitmap& picture);
/// What the game's own decoder reads.
std::vector<uint8_t> ReadWithQrDecoder(const Bitmap& picture, std::string& error);

}  // namespace Velmora::Testing
