#include "support/QrPictures.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Random.h"
#include "qr/QrDecoder.h"

namespace Velmora::Testing {

using namespace Songs::Share;

std::vector<uint8_t> ArbitraryBytes(size_t count) {
    SeededRandom random(count);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = uint8_t(random.NextBits());
    return bytes;
}

Bitmap PictureOf(const QrCode& code, int pixelsPerModule) {
    const int side = (code.Size() + 8) * pixelsPerModule;
    Bitmap picture(side, side, {255, 255, 255});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (code(x / pixelsPerModule - 4, y / pixelsPerModule - 4)) picture.At(x, y) = {};
        }
    }
    return picture;
}

Bitmap TurnedAQuarter(const Bitmap& picture) {
    Bitmap turned(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            turned.At(picture.height - 1 - y, x) = picture.At(x, y);
        }
    }
    return turned;
}

std::vector<uint8_t> ReadWithZbar(const Bitmap& picture) {
    const auto path = std::filesystem::temp_directory_path() / fmt::format("qr-{}.pgm", getpid());
    const std::vector<uint8_t> luma = QrDecoder::ToLuma(picture);
    std::ofstream(path, std::ios::binary)
        << fmt::format("P5 {} {} 255\n", picture.width, picture.height)
        << std::string(luma.begin(), luma.end());

    const std::string command =
        fmt::format("zbarimg -q --nodbus --raw --oneshot -Sdisable -Sqrcode.enable -Sbinary '{}'",
                    path.string());
    std::vector<uint8_t> bytes;
    if (FILE* output = popen(command.c_str(), "r")) {
        for (int byte; (byte = fgetc(output)) != EOF;) bytes.push_back(uint8_t(byte));
        pclose(output);
    }
    std::filesystem::remove(path);
    return bytes;
}

std::vector<uint8_t> ReadWithQrDecoder(const Bitmap& picture, std::string& error) {
    return QrDecoder::Decode(QrDecoder::ToLuma(picture), picture.width, picture.height, error);
}

}  // namespace Velmora::Testing
