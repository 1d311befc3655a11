/*
 * Draws QR codes as pictures, damages or transforms them, and checks what the decoder reads and
 * which reason it gives when it fails. The fixture holds one symbol of 100 bytes at level
 * Quartile, and Flip inverts single modules of its picture. The damage is placed with the help of
 * QrLayout, right at the edge of what error correction can mend and then one step beyond it. A
 * separate test feeds raw codewords to the byte segment parser.
 */
#include "qr/QrDecoder.h"

#include <gmock/gmock.h>

#include "qr/QrByteSegment.h"
#include "qr/QrEncoder.h"
#include "qr/QrLayout.h"
#include "support/QrPictures.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;
using namespace Velmora::Testing;
using testing::ContainsRegex;
using testing::IsEmpty;

namespace {

class QrDecoderTest : public testing::Test {
protected:
    static constexpr int Scale = 4;

    // The 4 skips the quiet zone, so module (0, 0) covers pixels 16 to 19 in both directions.
    // Flipping the same module twice restores it.
    void Flip(QrLayout::Module module) {
        for (int i = 0; i < Scale * Scale; ++i) {
            Color32& pixel =
                picture.At((module.x + 4) * Scale + i % Scale, (module.y + 4) * Scale + i / Scale);
            pixel.r = pixel.g = pixel.b = 255 - pixel.r;
        }
    }
    std::vector<uint8_t> Read() { return ReadWithQrDecoder(picture, error); }

    // The order of these members matters: the code is made from the payload and the picture from
    // the code.
    const std::vector<uint8_t> payload = ArbitraryBytes(100);
    const QrCode code = QrEncoder::Encode(payload, QrEcc::Quartile).value();
    Bitmap picture = PictureOf(code, Scale);
    std::string error;
};

TEST_F(QrDecoderTest, ReadsASymbolAtEveryQuarterTurnAndUnderAShadow) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Color32& pixel = picture.At(x, y);
            // White falls from 244 at the left edge to about 146 at the right, and black from 40
            // to 24, so the contrast shrinks across the picture.
            pixel.r = pixel.g = pixel.b =
                uint8_t((40 + pixel.r * 0.8) * (1 - 0.4 * x / picture.width));
        }
    }
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_EQ(Read(), payload) << turn << error;
        picture = TurnedAQuarter(picture);
    }
}

TEST_F(QrDecoderTest, MendsAllThatTheCodeAllowsAndNamesTheBlockThatIsBeyondIt) {
    const auto path = QrLayout::DataModules(QrLayout::DrawFunctionPatterns(8).isFunction);
    const auto blocks = QrLayout::BlockPlaces(8, QrEcc::Quartile);
    const auto damage = [&](int place) {
        // Flips two different bits of one codeword. Reed-Solomon counts damaged codewords, not
        // bits, so this is a single error.
        for (int bit : {place % 8, (place + 3) % 8}) Flip(path[8 * place + bit]);
    };
    for (const auto& block : blocks) {
        // 22 correction codewords mend 11 errors, and the 11 places are spread three apart from
        // the end of the block. The last is at size - 31, so index 0, which is hit below, is still
        // intact and becomes the twelfth error.
        for (int i = 0; i < 22 / 2; ++i) damage(block[block.size() - 1 - 3 * i]);
    }
    EXPECT_EQ(Read(), payload) << error;

    damage(blocks[2][0]);
    // One block beyond repair spoils the whole result. The message counts from 1, so blocks[2] is
    // named as the third.
    EXPECT_THAT(Read(), IsEmpty());
    EXPECT_EQ(error, "第 3 块纠错失败(损坏太严重)");
}

TEST_F(QrDecoderTest, FallsBackOnTheSecondCopyOfTheFormat) {
    const auto copies = QrLayout::FormatPlaces(code.Size());
    // The 15 format bits can be mended with up to three errors. Four put the first copy out of
    // reach, three leave the second just readable, and the fourth flip below ends that too.
    for (int bit : {0, 1, 2, 3}) Flip(copies[0][bit]);
    for (int bit : {0, 1, 2}) Flip(copies[1][bit]);
    EXPECT_EQ(Read(), payload) << error;

    Flip(copies[1][3]);
    EXPECT_THAT(Read(), IsEmpty());
    EXPECT_EQ(error, "格式信息读不出来(纠错等级/掩码)");
}

TEST_F(QrDecoderTest, LooksPastAFinderThatBelongsToNoSymbol) {
    Bitmap wider(2 * picture.width, picture.height, {255, 255, 255});
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            wider.At(x + picture.width, y) = picture.At(x, y);
            // The corner of 12 modules holds the quiet zone and a single finder, so the left half
            // adds a fourth candidate without a symbol around it.
            if (std::max(x, y) < 12 * Scale) wider.At(x, y) = picture.At(x, y);
        }
    }
    EXPECT_EQ(ReadWithQrDecoder(wider, error), payload) << error;
    // Four candidates give four possible triples. The decoy's centre is (4 + 3.5) * 4 = 30 pixels
    // from both edges.
    EXPECT_THAT(QrDecoder::DebugReport(QrDecoder::ToLuma(wider), wider.width, wider.height),
                ContainsRegex("^图 456×228,深色像素 [0-9]+ \\([0-9]+\\.[0-9]%\\)\n"
                              "定位图形候选 4 个:\n  \\(30\\.0, 30\\.0\\) 模块 4\\.00\n.*"
                              "  三元组 #1: 定位图形的位置关系不对\n.*"
                              "  三元组 #4: 成功 100 字节\n$"));
}

TEST_F(QrDecoderTest, SaysWhyAPictureHoldsNothing) {
    // 10000 bytes: too few for 100 by 101, while 65536 * 65536 is 2^32 and would wrap to 0 in 32
    // bits. Only the last case gets as far as looking for finders.
    const std::vector<uint8_t> white(100 * 100, 255);
    const std::tuple<int, int, const char*> cases[] = {
        {20, 20, "图片太小或数据不完整"},
        {100, 101, "图片太小或数据不完整"},
        {65536, 65536, "图片太小或数据不完整"},
        {100, 100, "只找到 0 个定位图形(需要 3 个)"}};
    for (const auto& [width, height, reason] : cases) {
        EXPECT_THAT(QrDecoder::Decode(white, width, height, error), IsEmpty());
        EXPECT_EQ(error, reason);
    }
}

TEST(QrByteSegment, RefusesAnythingButAWholeByteSegment) {
    // The upper four bits of the first byte are the mode, 4 for bytes and 0 for the end. Version
    // 10 has a 16-bit count, so two codewords end within it. In the last case the count is 2, but
    // only the 12 bits A, B, C are left for 16 bits of data.
    const std::tuple<std::vector<uint8_t>, int, const char*> cases[] = {
        {{}, 1, "the codeword stream is empty"},
        {{0x40}, 41, "invalid QR version (41)"},
        {{0x0F}, 1, "no byte segment in the codeword stream"},
        {{0xD0}, 1, "unknown segment mode 0xD"},
        {{0x40, 0x10}, 10, "the codeword stream ends at the character count"},
        {{0x40, 0x00}, 1, "the byte segment length is 0"},
        {{0x40, 0x2A, 0xBC}, 1, "the codeword stream cannot hold 2 bytes"}};
    for (const auto& [codewords, version, reason] : cases) {
        std::string error;
        EXPECT_THAT(QrByteSegment::Extract(codewords, version, error), IsEmpty());
        EXPECT_EQ(error, reason);
    }
}

}  // namespace
