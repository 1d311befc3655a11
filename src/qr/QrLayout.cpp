/*
 * Works out a symbol's geometry and its budget of codewords from version and level. The counts
 * build on one another: raw modules less error correction give the data codewords, and BlockPlaces
 * shares both out among the blocks. DrawFunctionPatterns marks the modules that carry no data, and
 * DataModules walks the rest, so its path is right only for a grid with all the patterns marked.
 * Nothing is kept between calls, so equal arguments give a writer and a reader equal places.
 */
#include "qr/QrLayout.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Velmora::Songs::Share::QrLayout {
namespace {

// The table is indexed by int(level), so its columns must follow the order of QrEcc's values and
// not that of LevelByIndicator. The largest entry, 81, fits an int8_t.
struct Protection {
    int8_t blocks;
    int8_t eccPerBlock;
};

/// The standard's error-correction characteristics: a row to a version, a column to a level.
constexpr Protection Protections[MaxVersion][4] = {
    {{1, 7}, {1, 10}, {1, 13}, {1, 17}},       // 1
    {{1, 10}, {1, 16}, {1, 22}, {1, 28}},      // 2
    {{1, 15}, {1, 26}, {2, 18}, {2, 22}},      // 3
    {{1, 20}, {2, 18}, {2, 26}, {4, 16}},      // 4
    {{1, 26}, {2, 24}, {4, 18}, {4, 22}},      // 5
    {{2, 18}, {4, 16}, {4, 24}, {4, 28}},      // 6
    {{2, 20}, {4, 18}, {6, 18}, {5, 26}},      // 7
    {{2, 24}, {4, 22}, {6, 22}, {6, 26}},      // 8
    {{2, 30}, {5, 22}, {8, 20}, {8, 24}},      // 9
    {{4, 18}, {5, 26}, {8, 24}, {8, 28}},      // 10
    {{4, 20}, {5, 30}, {8, 28}, {11, 24}},     // 11
    {{4, 24}, {8, 22}, {10, 26}, {11, 28}},    // 12
    {{4, 26}, {9, 22}, {12, 24}, {16, 22}},    // 13
    {{4, 30}, {9, 24}, {16, 20}, {16, 24}},    // 14
    {{6, 22}, {10, 24}, {12, 30}, {18, 24}},   // 15
    {{6, 24}, {10, 28}, {17, 24}, {16, 30}},   // 16
    {{6, 28}, {11, 28}, {16, 28}, {19, 28}},   // 17
    {{6, 30}, {13, 26}, {18, 28}, {21, 28}},   // 18
    {{7, 28}, {14, 26}, {21, 26}, {25, 26}},   // 19
    {{8, 28}, {16, 26}, {20, 30}, {25, 28}},   // 20
    {{8, 28}, {17, 26}, {23, 28}, {25, 30}},   // 21
    {{9, 28}, {17, 28}, {23, 30}, {34, 24}},   // 22
    {{9, 30}, {18, 28}, {25, 30}, {30, 30}},   // 23
    {{10, 30}, {20, 28}, {27, 30}, {32, 30}},  // 24
    {{12, 26}, {21, 28}, {29, 30}, {35, 30}},  // 25
    {{12, 28}, {23, 28}, {34, 28}, {37, 30}},  // 26
    {{12, 30}, {25, 28}, {34, 30}, {40, 30}},  // 27
    {{13, 30}, {26, 28}, {35, 30}, {42, 30}},  // 28
    {{14, 30}, {28, 28}, {38, 30}, {45, 30}},  // 29
    {{15, 30}, {29, 28}, {40, 30}, {48, 30}},  // 30
    {{16, 30}, {31, 28}, {43, 30}, {51, 30}},  // 31
    {{17, 30}, {33, 28}, {45, 30}, {54, 30}},  // 32
    {{18, 30}, {35, 28}, {48, 30}, {57, 30}},  // 33
    {{19, 30}, {37, 28}, {51, 30}, {60, 30}},  // 34
    {{19, 30}, {38, 28}, {53, 30}, {63, 30}},  // 35
    {{20, 30}, {40, 28}, {56, 30}, {66, 30}},  // 36
    {{21, 30}, {43, 28}, {59, 30}, {70, 30}},  // 37
    {{22, 30}, {45, 28}, {62, 30}, {74, 30}},  // 38
    {{24, 30}, {47, 28}, {65, 30}, {77, 30}},  // 39
    {{25, 30}, {49, 28}, {68, 30}, {81, 30}},  // 40
};

constexpr int TimingLine = 6;
constexpr int FirstVersionWithVersionBits = 7;

int AlignmentLineCount(int version) {
    return version / 7 + 2;
}

/// `value` followed by its BCH check bits.
int WithCheckBits(int value, unsigned generator) {
    const int checkBits = std::bit_width(generator) - 1;
    unsigned remainder = unsigned(value) << checkBits;
    // Long division without carries: each step cancels the top bit until the rest fits in the
    // check bits. For version 7 with 0x1F25, 0x7000 ^ 0x7C94 leaves 0xC94 in one step, and the
    // result is 0x7C94.
    while (remainder >> checkBits) {
        remainder ^= generator << (std::bit_width(remainder) - 1 - checkBits);
    }
    return value << checkBits | int(remainder);
}

// Later calls overwrite earlier ones, which lets the finders cover the ends of the timing lines.
// Positions outside the symbol are dropped, because a finder's outermost ring reaches past the
// border.
void SetFunction(FunctionPatterns& patterns, int x, int y, bool dark) {
    if (!patterns.modules.Contains(x, y)) return;
    patterns.isFunction.At(x, y) = 1;
    patterns.modules.At(x, y) = dark;
}

/// Concentric squares, from the centre outward: '#' is dark.
void DrawRings(FunctionPatterns& patterns, Module centre, std::string_view rings) {
    const int reach = int(rings.size()) - 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const char ring = rings[std::max(std::abs(dx), std::abs(dy))];
            SetFunction(patterns, centre.x + dx, centre.y + dy, ring == '#');
        }
    }
}

void DrawFinder(FunctionPatterns& patterns, Module centre) {
    DrawRings(patterns, centre, "##.#.");
}

void DrawAlignment(FunctionPatterns& patterns, int version) {
    const std::vector<int> lines = AlignmentPositions(version);
    for (int y : lines) {
        for (int x : lines) {
            const bool onFinder =
                std::min(x, y) == lines.front() && (x == y || std::max(x, y) == lines.back());
            if (!onFinder) DrawRings(patterns, {x, y}, "#.#");
        }
    }
}

void DrawVersionBits(FunctionPatterns& patterns, int version) {
    const int bits = WithCheckBits(version, 0x1F25);
    for (int i = 0; i < 18; ++i) {
        // The two copies mirror each other across the diagonal, next to a finder's light border.
        // In version 7, of size 45, far runs from 34 to 36 and that border lies at 37.
        const int far = SizeOf(version) - 11 + i % 3;
        SetFunction(patterns, far, i / 3, GetBit(bits, i));
        SetFunction(patterns, i / 3, far, GetBit(bits, i));
    }
}

}  // namespace

int EccCodewordsPerBlock(int version, QrEcc level) {
    return Protections[version - MinVersion][int(level)].eccPerBlock;
}

int NumEccBlocks(int version, QrEcc level) {
    return Protections[version - MinVersion][int(level)].blocks;
}

int NumRawDataModules(int version) {
    const int lines = AlignmentLineCount(version);
    // The base formula is the full square less finders with their borders, format modules and
    // timing lines. An alignment pattern takes 25 modules, but 20 where it crosses a timing line,
    // which has already counted 5. Version 2 has 384 - 25 = 359, enough for 44 codewords with 7
    // modules over.
    const int alignment = version > 1 ? (25 * lines - 10) * lines - 55 : 0;
    const int versionBits = version >= FirstVersionWithVersionBits ? 36 : 0;
    return (16 * version + 128) * version + 64 - alignment - versionBits;
}

int NumDataCodewords(int version, QrEcc level) {
    return NumRawDataModules(version) / 8 -
           EccCodewordsPerBlock(version, level) * NumEccBlocks(version, level);
}

// Deals the codewords out to the blocks in turn. With 62 data codewords in 4 blocks, block 0 gets
// places 0, 4 and so on up to 56; places 60 and 61 go to blocks 2 and 3; error correction then
// starts at 62 with block 0 again.
std::vector<std::vector<int>> BlockPlaces(int version, QrEcc level) {
    const int count = NumEccBlocks(version, level);
    const int data = NumDataCodewords(version, level);
    const int evenlyDealt = data - data % count;
    const int total = NumRawDataModules(version) / 8;

    std::vector<std::vector<int>> blocks(count);
    int place = 0;
    for (; place < evenlyDealt; ++place) blocks[place % count].push_back(place);
    // What does not divide evenly makes the last blocks one codeword longer.
    for (; place < data; ++place) blocks[count - (data - place)].push_back(place);
    for (; place < total; ++place) blocks[(place - data) % count].push_back(place);
    return blocks;
}

std::vector<int> AlignmentPositions(int version) {
    if (version == 1) return {};
    const int count = AlignmentLineCount(version);
    const int spacing = version == 32 ? 26 : (4 * version + 2 * count + 1) / (2 * count - 2) * 2;
    std::vector<int> lines{TimingLine};
    for (int fromLast = count - 2; fromLast >= 0; --fromLast) {
        lines.push_back(SizeOf(version) - 7 - fromLast * spacing);
    }
    return lines;
}

FunctionPatterns DrawFunctionPatterns(int version) {
    const int size = SizeOf(version);
    FunctionPatterns patterns{{size, size}, {size, size}};
    for (int i = 0; i < size; ++i) {
        SetFunction(patterns, TimingLine, i, i % 2 == 0);
        SetFunction(patterns, i, TimingLine, i % 2 == 0);
    }
    DrawFinder(patterns, {3, 3});
    DrawFinder(patterns, {size - 4, 3});
    DrawFinder(patterns, {3, size - 4});
    DrawAlignment(patterns, version);
    for (const auto& copy : FormatPlaces(size)) {
        for (const auto [x, y] : copy) SetFunction(patterns, x, y, false);
    }
    // This module sits just above the lower format copy, which starts at size - 7, and is dark
    // whatever the format.
    SetFunction(patterns, 8, size - 8, true);
    if (version >= FirstVersionWithVersionBits) DrawVersionBits(patterns, version);
    return patterns;
}

std::vector<Module> DataModules(const BitGrid& isFunction) {
    const int size = isFunction.width;
    std::vector<Module> path;
    path.reserve(isFunction.cells.size());
    for (int pair = 0; pair < size / 2; ++pair) {
        int right = size - 1 - 2 * pair;
        // The timing column belongs to no pair. At size 21 the pairs start at columns 20, 18 and
        // so on down to 8, and then at 5, 3 and 1.
        if (right <= TimingLine) --right;
        for (int step = 0; step < size; ++step) {
            const int y = pair % 2 == 0 ? size - 1 - step : step;
            for (int x : {right, right - 1}) {
                if (!isFunction.At(x, y)) path.push_back({x, y});
            }
        }
    }
    return path;
}

int FormatBits(QrEcc level, int mask) {
    const int indicator =
        int(std::ranges::find(LevelByIndicator, level) - LevelByIndicator.begin());
    // Without the XOR, indicator 0 with mask 0 would come out as fifteen zero bits.
    return WithCheckBits(indicator << 3 | mask, 0x537) ^ 0x5412;
}

std::array<std::array<Module, FormatBitCount>, 2> FormatPlaces(int size) {
    // Steps over the timing line: in the first copy bit 6 lands in row 7, and bit 8 in column 7.
    const auto pastTiming = [](int i) { return i < TimingLine ? i : i + 1; };
    std::array<std::array<Module, FormatBitCount>, 2> copies;
    for (int i = 0; i < FormatBitCount; ++i) {
        copies[0][i] = i < 8 ? Module{8, pastTiming(i)} : Module{pastTiming(14 - i), 8};
        copies[1][i] = i < 8 ? Module{size - 1 - i, 8} : Module{8, size - 15 + i};
    }
    return copies;
}

}  // namespace Velmora::Songs::Share::QrLayout
