#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// A payload as the one byte-mode segment of a symbol's data codewords.
namespace Velmora::Songs::Share::QrByteSegment {

inline constexpr int ModeTerminator = 0;
inline constexpr int ModeByte = 4;

/// Whether a segment of `byteCount` bytes has room in that many codewords.
bool Fits(size_t byteCount, int version, int codewordCount);

/// Exactly `codewordCount` codewords, padding included. The payload must fit.
std::vector<uint8_t> Pack(std::span<const uint8_t> payload, int version, int codewordCount);

/// The bytes of the first segment; none, with the reason in `error`, when it is not a byte segment.
std::vector<uint8_t> Extract(std::span<const uint8_t> codewords, int version, std::string& error);

}  // namespace Velmora::Songs::Share::QrByteSegment
