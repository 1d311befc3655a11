/*
 * Encodes a small picture as PNG and decodes it again whole, cut short and without its alpha.
 */
#include "engine/platform/ImageFile.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

TEST(ImageFile, APngComesBackAsItWasAndACutOneNotAtAll) {
    Bitmap picture(5, 3, {10, 20, 30, 255});
    picture.At(4, 0) = {200, 100, 50, 128};
    const std::string png = ImageFile::EncodePng(picture, ImageFile::Channels::Rgba);
    EXPECT_EQ(ImageFile::Decode(png).value().pixels, picture.pixels);
    EXPECT_FALSE(ImageFile::Decode(png.substr(0, png.size() - 30)));

    // Without an alpha channel the corner's 128 is lost and reads back as 255.
    const std::string opaque = ImageFile::EncodePng(picture, ImageFile::Channels::Rgb);
    EXPECT_EQ(ImageFile::Decode(opaque).value().At(4, 0), (Color32{200, 100, 50, 255}));
}

}  // namespace
}  // namespace Velmora
