/*
 * Makes test pictures of QR symbols, turns or compresses them, and reads pictures back in two
 * ways: with the zbarimg program and with QrDecoder. Both readers start from the same
 * QrDecoder::ToLuma bytes, so where their answers differ, the reading is the cause and not the
 * conversion to grey.
 */
#include "support/QrPictures.h"

#include <fmt/core.h>
#include <turbojpeg.h>

#include <fstream>

#include "engine/base/Random.h"
#include "qr/QrDecoder.h"
#include "support/Process.h"

namespace Velmora::Testing {

using namespace Songs::Share;

std::vector<uint8_t> ArbitraryBytes(size_t count) {
    SeededRandom random(count);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = uint8_t(random.NextBits());
    return bytes;
}

Bitmap PictureOf(const QrCode& code, int pixelsPerModule) {
    // Four quiet modules on either side make the 8: a code of 21 modules at 3 pixels each gives
    // (21 + 8) * 3 = 87 pixels.
    const int side = (code.Size() + 8) * pixelsPerModule;
    Bitmap picture(side, side, {255, 255, 255});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // In the quiet zone this asks for modules from -4 to -1 and from Size() on, so it
            // relies on the code answering false outside the symbol.
            if (code(x / pixelsPerModule - 4, y / pixelsPerModule - 4)) picture.At(x, y) = {};
        }
    }
    return picture;
}

Bitmap TurnedAQuarter(const Bitmap& picture) {
    Bitmap turned(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Clockwise: the top left pixel goes to the top right corner, and the bottom left one
            // to the top left.
            turned.At(picture.height - 1 - y, x) = picture.At(x, y);
        }
    }
    return turned;
}

std::string EncodeJpeg(const Bitmap& picture, int quality) {
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    // The worst case for this size. TJFLAG_NOREALLOC keeps the library in this buffer; it then
    // lowers `size` to the bytes used.
    unsigned long size = tjBufSize(picture.width, picture.height, TJSAMP_420);
    std::string file(size, 0);
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    tjCompress2(encoder.get(), &picture.pixels[0].r, picture.width, 0, picture.height, TJPF_RGBA,
                &bytes, &size, TJSAMP_420, quality, TJFLAG_NOREALLOC);
    return file.substr(0, size);
}

std::vector<uint8_t> ReadWithZbar(const Bitmap& picture) {
    const TempFolder folder;
    const Path path = folder.Get() / "picture.pgm";
    const std::vector<uint8_t> luma = QrDecoder::ToLuma(picture);
    // The stream is a temporary, so the file is flushed and closed before zbarimg opens it.
    std::ofstream(path, std::ios::binary)
        << fmt::format("P5 {} {} 255\n", picture.width, picture.height)
        << std::string(luma.begin(), luma.end());

    Process zbar({"zbarimg", "-q", "--nodbus", "--raw", "--oneshot", "-Sdisable", "-Sqrcode.enable",
                  "-Sbinary", path});
    zbar.Wait();
    const std::string output = zbar.Output();
    return {output.begin(), output.end()};
}

std::vector<uint8_t> ReadWithQrDecoder(const Bitmap& picture, std::string& error) {
    return QrDecoder::Decode(QrDecoder::ToLuma(picture), picture.width, picture.height, error);
}

}  // namespace Velmora::Testing
