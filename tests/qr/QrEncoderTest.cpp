/*
 * Checks the encoder's choices of version, level and mask, and that what it draws can be read
 * back. Full symbols of all 40 versions go through ZBar as well as the project's own decoder, so
 * an error shared by encoder and decoder would still show. The other tests compare padding,
 * penalty scores and text output with values worked out by hand, and the chosen mask with a search
 * over all eight.
 */
#include "qr/QrEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/Utf8.h"
#include "qr/QrByteSegment.h"
#include "qr/QrLayout.h"
#include "support/QrPictures.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;
using namespace Velmora::Testing;

namespace Velmora::Songs::Share {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of QrEcc.
// It relies on the levels being numbered 0 to 3 in the order L, M, Q, H.
void PrintTo(QrEcc level, std::ostream* out) {
    *out << "LMQH"[int(level)];
}
}  // namespace Velmora::Songs::Share

namespace {

class EveryVersion : public testing::TestWithParam<QrEcc> {};

TEST_P(EveryVersion, FilledToTheBrimIsReadByAnotherScannerAndByOurs) {
    std::set<int> masks;
    for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE(version);
        // Mode and count take 4 + 8 bits up to version 9 and 4 + 16 from version 10 on, which
        // rounds up to 2 or 3 bytes. A payload of the rest fills the symbol, so no smaller version
        // and no stronger level can be chosen.
        const int header = version <= 9 ? 2 : 3;
        const auto bytes = ArbitraryBytes(QrLayout::NumDataCodewords(version, GetParam()) - header);
        const QrCode code = QrEncoder::Encode(bytes, GetParam()).value();
        EXPECT_EQ(code.Version(), version);
        EXPECT_EQ(code.Ecc(), GetParam());
        masks.insert(code.Mask());

        const Bitmap picture = PictureOf(code, 3);
        std::string error;
        EXPECT_EQ(ReadWithZbar(picture), bytes);
        EXPECT_EQ(ReadWithQrDecoder(picture, error), bytes) << error;
    }
    EXPECT_GE(masks.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(QrEncoder, EveryVersion,
                         testing::Values(QrEcc::Low, QrEcc::Medium, QrEcc::Quartile, QrEcc::High));

TEST(QrEncoder, TakesTheSmallestVersionAndTheStrongestLevelThatFits) {
    using enum QrEcc;
    const struct {
        size_t bytes;
        int version;
        QrEcc level;
    } cases[] = {{1, 1, High},      {11, 1, Quartile},  {12, 2, High},       {16, 2, Quartile},
                 {30, 3, Quartile}, {100, 8, Quartile}, {1663, 40, Quartile}};
    // Quartile is the least that is asked for. One byte leaves room for High in version 1; 11
    // bytes fill version 1 at Quartile, so 12 move on to version 2, where High fits again.
    for (const auto& [bytes, version, level] : cases) {
        const QrCode code = QrEncoder::Encode(ArbitraryBytes(bytes), Quartile).value();
        EXPECT_EQ(code.Version(), version) << bytes;
        EXPECT_EQ(code.Ecc(), level) << bytes;
    }
    EXPECT_FALSE(QrEncoder::Encode({}, Quartile));
    EXPECT_FALSE(QrEncoder::Encode(ArbitraryBytes(1664), Quartile));
}

TEST(QrEncoder, PadsWhatThePayloadLeavesFree) {
    const std::vector<uint8_t> payload{0xAB, 0xCD};
    // The bytes read as mode 4, length 02, data AB CD and four zero bits to end them; then EC and
    // 11 alternate until there are 7 codewords.
    EXPECT_EQ(QrByteSegment::Pack(payload, 1, 7),
              (std::vector<uint8_t>{0x40, 0x2A, 0xBC, 0xD0, 0xEC, 0x11, 0xEC}));
}

TEST(QrEncoder, ScoresRunsSquaresFinderLookalikesAndImbalance) {
    // Repeats one row to fill a square grid, so that each term can be counted from the row's text.
    const auto striped = [](std::string_view row) {
        BitGrid grid(int(row.size()), int(row.size()));
        for (size_t i = 0; i < grid.cells.size(); ++i) grid.cells[i] = row[i % row.size()] == '#';
        return QrEncoder::PenaltyScore(grid);
    };
    // Each column is one run; the terms are runs, squares, lookalikes and balance.
    EXPECT_EQ(striped("....."), 10 * 3 + 16 * 3 + 0 + 90);
    // A column of 7 scores 5. The three dark columns hold 2 * 6 squares, and each row counts as a
    // finder lookalike twice, since the area beyond both edges is taken as light.
    EXPECT_EQ(striped("#.###.#"), 7 * 5 + 12 * 3 + 7 * 2 * 40 + 40);
    // The extra dark module on the right leaves just the left side light, so each row counts once.
    EXPECT_EQ(striped("#.###.#.#"), 9 * 7 + 16 * 3 + 9 * 40 + 30);
}

TEST(QrEncoder, NoOtherMaskScoresLowerAndNoEarlierOneAsLow) {
    for (size_t bytes = 1; bytes <= 60; ++bytes) {
        const QrCode code = QrEncoder::Encode(ArbitraryBytes(bytes), QrEcc::Quartile).value();
        std::vector<int> scores;
        for (int mask = 0; mask < 8; ++mask) {
            auto [isFunction, grid] = QrLayout::DrawFunctionPatterns(code.Version());
            for (const auto [x, y] : QrLayout::DataModules(isFunction)) {
                // The first XOR takes the chosen mask off and the second puts the tried one on, so
                // the data need not be encoded again.
                grid.At(x, y) = code(x, y) ^ QrLayout::MaskBit(code.Mask(), x, y) ^
                                QrLayout::MaskBit(mask, x, y);
            }
            for (const auto& copy : QrLayout::FormatPlaces(code.Size())) {
                int bits = QrLayout::FormatBits(code.Ecc(), mask);
                // Takes the lowest bit and shifts the rest down, so the places run from bit 0
                // upwards. The format names the mask and is part of the score, so it is redrawn
                // for each one.
                for (const auto [x, y] : copy) grid.At(x, y) = std::exchange(bits, bits >> 1) & 1;
            }
            scores.push_back(QrEncoder::PenaltyScore(grid));
        }
        // min_element returns the first of equal scores, so a tie must go to the lower mask
        // number.
        EXPECT_EQ(std::ranges::min_element(scores) - scores.begin(), code.Mask()) << bytes;
    }
}

TEST(QrCode, DrawsItselfAsTextInsideAQuietZone) {
    const std::string art = QrEncoder::Encode(ArbitraryBytes(1), QrEcc::Low)->ToAsciiArt(4);
    // Version 1 has 21 modules, or 29 with the quiet zone. A module is two characters wide, so a
    // line has 58 and a line break.
    EXPECT_EQ(Utf8::Length(art), 29u * 59);
    // The first finder row begins after four blank lines and 8 spaces. These are single-byte
    // characters, so the byte offset that find returns equals the character count.
    EXPECT_EQ(art.find("██████████████  "), 4u * 59 + 8);
}

}  // namespace
