#include "engine/platform/ImageFile.h"
#include "fuzz/Doors.h"
#include "game/share/CardImage.h"
#include "qr/QrDecoder.h"
#include "qr/QrEncoder.h"
#include "support/LogCapture.h"
#include "support/QrPictures.h"

namespace Velmora::Fuzzing {
namespace {

using namespace Songs::Share;
using namespace Testing;

/// A changed PNG or JPEG rarely survives its own checks, so the input is also read as a picture
/// that any change leaves whole: its width, its magnification, and then a byte to a cell.
bool EnterRawPicture(std::string_view input) {
    if (input.size() < 2 || input[0] == 0) return false;
    const int columns = uint8_t(input[0]);
    const int zoom = 1 + uint8_t(input[1]) % 3;
    const std::string_view cells = input.substr(2);
    const int width = columns * zoom, height = int(cells.size()) / columns * zoom;

    std::vector<uint8_t> luma(size_t(width) * height);
    for (int i = 0; i < width * height; ++i) {
        luma[i] = cells[i / width / zoom * columns + i % width / zoom];
    }
    std::string error;
    return !QrDecoder::Decode(luma, width, height, error).empty();
}

bool EnterCardPicture(std::string_view input) {
    const LogCapture quiet;
    std::string error;
    return !SongShare::DecodeCardImage(input, error).empty() || EnterRawPicture(input);
}

std::vector<std::string> CardPictureSeeds() {
    std::vector<std::string> seeds;
    for (size_t bytes : {5, 30, 100}) {
        const QrCode code = *QrEncoder::Encode(ArbitraryBytes(bytes), QrEcc::Quartile);
        seeds.push_back(ImageFile::EncodePng(PictureOf(code, 3), ImageFile::Channels::Rgb));
        seeds.push_back(EncodeJpeg(PictureOf(code, 3), 50));
        const std::vector<uint8_t> cells = QrDecoder::ToLuma(PictureOf(code, 1));
        seeds.push_back({char(code.Size() + 8), 2});
        seeds.back().append(cells.begin(), cells.end());
    }
    return seeds;
}

}  // namespace

const Door CardPicture{EnterCardPicture, CardPictureSeeds};

}  // namespace Velmora::Fuzzing
