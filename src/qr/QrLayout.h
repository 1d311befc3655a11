#pragma once

#include <array>
#include <vector>

#include "qr/QrCode.h"

/// Where everything lies in a symbol (ISO/IEC 18004, Model 2), for its writer and its reader alike.
namespace Velmora::Songs::Share::QrLayout {

inline constexpr int MinVersion = 1;
inline constexpr int MaxVersion = 40;
inline constexpr int MaskCount = 8;
inline constexpr int FormatBitCount = 15;
inline constexpr int ModeBits = 4;

struct Module {
    int x, y;
};

constexpr int SizeOf(int version) {
    return 4 * version + 17;
}
constexpr int VersionOf(int size) {
    return (size - 17) / 4;
}
/// The width of a byte segment's length field.
constexpr int CharCountBits(int version) {
    return version <= 9 ? 8 : 16;
}
constexpr bool GetBit(int value, int index) {
    return (value >> index & 1) != 0;
}

int EccCodewordsPerBlock(int version, QrEcc level);
int NumEccBlocks(int version, QrEcc level);
int NumRawDataModules(int version);
int NumDataCodewords(int version, QrEcc level);

/// Every block as the places of its codewords in the interleaved stream: data, then error
/// correction.
std::vector<std::vector<int>> BlockPlaces(int version, QrEcc level);

/// The rows, and so the columns, on which alignment patterns are centred, in ascending order.
std::vector<int> AlignmentPositions(int version);

/// The modules that carry no data, and how each looks. Format information is reserved, not drawn.
struct FunctionPatterns {
    BitGrid isFunction;
    BitGrid modules;
};
FunctionPatterns DrawFunctionPatterns(int version);

/// The data modules in the zigzag order that codeword bits fill them.
std::vector<Module> DataModules(const BitGrid& isFunction);

/// The 15 protected bits that name a level and a mask.
int FormatBits(QrEcc level, int mask);
/// Where each of the two copies of those bits goes, bit 0 first.
std::array<std::array<Module, FormatBitCount>, 2> FormatPlaces(int size);
/// The levels in the order of their two-bit indicators.
inline constexpr std::array LevelByIndicator{QrEcc::Medium, QrEcc::Low, QrEcc::High,
                                             QrEcc::Quartile};

/// Whether `mask` flips the data module in column `x`, row `y`.
constexpr bool MaskBit(int mask, int x, int y) {
    switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (y / 2 + x / 3) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

}  // namespace Velmora::Songs::Share::QrLayout
