#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Error correction over GF(256), reduced by x^8 + x^4 + x^3 + x^2 + 1, with alpha = 2. A block's
/// first byte is its coefficient of highest degree.
namespace Velmora::Songs::Share::ReedSolomon {

/// The product of (x - alpha^i) for i below `degree`, without its leading 1.
std::vector<uint8_t> RsComputeDivisor(int degree);
/// The error-correction codewords that follow `data`.
std::vector<uint8_t> RsComputeRemainder(std::span<const uint8_t> data,
                                        std::span<const uint8_t> divisor);

/// Mends up to `eccLength` / 2 wrong bytes in place. True when the block is now a valid codeword.
bool Correct(std::span<uint8_t> block, int eccLength);

}  // namespace Velmora::Songs::Share::ReedSolomon
