/*
 * Writes and reads a bit stream made of a mode, a byte count and the bytes themselves. Pack and
 * Extract move a bit position through the codewords with AppendBits and ReadBits, which do no
 * bounds checks of their own. Room therefore has to be established beforehand: by the caller for
 * Pack, and by Extract itself through Fits.
 */
#include "qr/QrByteSegment.h"

#include <fmt/core.h>

#include "qr/QrLayout.h"

namespace Velmora::Songs::Share::QrByteSegment {
namespace {

using namespace QrLayout;

/// Most significant bit first, into codewords that start as zeros.
void AppendBits(std::span<uint8_t> codewords, size_t& position, int value, int count) {
    for (int i = count - 1; i >= 0; --i, ++position) {
        // Bits are only ever set, never cleared. At position 10 the target is codeword 1, shifted
        // left by 5.
        codewords[position / 8] |= GetBit(value, i) << (7 - position % 8);
    }
}

int ReadBits(std::span<const uint8_t> codewords, size_t& position, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i, ++position) {
        value = value << 1 | GetBit(codewords[position / 8], 7 - position % 8);
    }
    return value;
}

}  // namespace

bool Fits(size_t byteCount, int version, int codewordCount) {
    // The terminator isn't counted: a segment that fits ends in mid-codeword, which leaves room
    // for it.
    return ModeBits + CharCountBits(version) + 8 * byteCount <= 8 * size_t(codewordCount);
}

std::vector<uint8_t> Pack(std::span<const uint8_t> payload, int version, int codewordCount) {
    std::vector<uint8_t> codewords(codewordCount);
    size_t position = 0;
    AppendBits(codewords, position, ModeByte, ModeBits);
    AppendBits(codewords, position, int(payload.size()), CharCountBits(version));
    for (uint8_t byte : payload) AppendBits(codewords, position, byte, 8);
    // The segment always ends half-way through a codeword, which the terminator fills exactly.
    AppendBits(codewords, position, ModeTerminator, ModeBits);
    // After the terminator the position is a multiple of 8, so whole padding bytes end exactly at
    // the last codeword.
    for (int pad = 0; position < 8 * codewords.size(); ++pad) {
        AppendBits(codewords, position, pad % 2 == 0 ? 0xEC : 0x11, 8);
    }
    return codewords;
}

std::vector<uint8_t> Extract(std::span<const uint8_t> codewords, int version, std::string& error) {
    const auto fail = [&](std::string reason) {
        error = std::move(reason);
        return std::vector<uint8_t>();
    };
    if (codewords.empty()) return fail("the codeword stream is empty");
    if (version < MinVersion || version > MaxVersion) {
        return fail(fmt::format("invalid QR version ({})", version));
    }

    size_t position = 0;
    const int mode = ReadBits(codewords, position, ModeBits);
    if (mode == ModeTerminator) return fail("no byte segment in the codeword stream");
    if (mode != ModeByte) return fail(fmt::format("unknown segment mode 0x{:X}", mode));

    const int codewordCount = int(codewords.size());
    // With no payload bytes this tests the header alone, so that reading the count can't run past
    // the end.
    if (!Fits(0, version, codewordCount)) {
        return fail("the codeword stream ends at the character count");
    }
    const int count = ReadBits(codewords, position, CharCountBits(version));
    if (count == 0) return fail("the byte segment length is 0");
    // The count comes from the picture, so it is checked before it sizes the payload.
    if (!Fits(count, version, codewordCount)) {
        return fail(fmt::format("the codeword stream cannot hold {} bytes", count));
    }

    std::vector<uint8_t> payload(count);
    for (uint8_t& byte : payload) byte = uint8_t(ReadBits(codewords, position, 8));
    error.clear();
    return payload;
}

}  // namespace Velmora::Songs::Share::QrByteSegment
