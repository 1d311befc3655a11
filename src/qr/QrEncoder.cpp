/*
 * Builds the smallest symbol that holds the data. Encode settles version and level, packs the
 * bytes, and has error correction added and the blocks interleaved; a Builder then places the
 * stream and tries each mask on a copy. PenaltyScore rates those copies, and the lowest score
 * wins. Version and level have to be fixed first, because they decide the capacity, the block
 * layout and the format bits.
 */
#include "qr/QrEncoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "qr/QrByteSegment.h"
#include "qr/QrLayout.h"
#include "qr/ReedSolomon.h"

namespace Velmora::Songs::Share::QrEncoder {
namespace {

using namespace QrLayout;

// Penalty weights.
constexpr int N1 = 3;   ///< a run of five modules of one colour
constexpr int N2 = 3;   ///< a 2 x 2 square of one colour
constexpr int N3 = 40;  ///< a stretch that looks like a finder
constexpr int N4 = 10;  ///< each 5 % by which dark and light are out of balance

/// `runs` alternate in colour, beginning and ending with the light beyond the symbol.
int CountFinderLike(std::span<const int> runs) {
    int count = 0;
    // Even entries are light, so the step of 2 puts a dark run at i + 1. Runs of 4, 1, 1, 3, 1, 1,
    // 1 count once; with 4 or more light modules at both ends the same pattern counts twice.
    for (size_t i = 0; i + 6 < runs.size(); i += 2) {
        const int n = runs[i + 1];
        if (runs[i + 3] != 3 * n || runs[i + 2] != n || runs[i + 4] != n || runs[i + 5] != n) {
            continue;
        }
        const int before = runs[i];
        const int after = runs[i + 6];
        count += (after >= 4 * n && before >= n) + (before >= 4 * n && after >= n);
    }
    return count;
}

/// One row or column, whose modules lie `stride` apart.
int LinePenalty(const uint8_t* line, int stride, int size) {
    // The worst case is a line that alternates from dark to dark: a run for each module and an
    // empty light run at either end.
    std::array<int, SizeOf(MaxVersion) + 2> runs{};
    size_t last = 0;
    for (int i = 0; i < size; ++i) {
        // The parity of `last` is the colour of the current run. A line that begins dark moves on
        // to run 1 at once and leaves run 0 empty.
        last += line[i * stride] != last % 2;
        ++runs[last];
    }
    // A line that ends dark gets an empty light run, so that the last run is light too.
    last += last % 2;

    int penalty = 0;
    // A run of 7 costs 3 + 7 - 5 = 5. This must come before the margin is added, or the light
    // outside the symbol would be charged as well.
    for (size_t i = 0; i <= last; ++i) penalty += runs[i] >= 5 ? N1 + runs[i] - 5 : 0;
    runs[0] += size;
    runs[last] += size;
    return penalty + N3 * CountFinderLike(std::span(runs).first(last + 1));
}

std::vector<uint8_t> AddEccAndInterleave(std::span<const uint8_t> data, int version, QrEcc level) {
    const auto divisor = ReedSolomon::RsComputeDivisor(EccCodewordsPerBlock(version, level));
    std::vector<uint8_t> stream(NumRawDataModules(version) / 8);
    for (const std::vector<int>& places : BlockPlaces(version, level)) {
        // What a block's places leave after error correction is its share of data: 26 places and a
        // divisor of 7 take 19 codewords. `data` must hold exactly the sum of these shares.
        const auto block = data.first(places.size() - divisor.size());
        data = data.subspan(block.size());
        auto place = places.begin();
        for (uint8_t codeword : block) stream[*place++] = codeword;
        for (uint8_t codeword : ReedSolomon::RsComputeRemainder(block, divisor)) {
            stream[*place++] = codeword;
        }
    }
    return stream;
}

class Builder {
public:
    Builder(int version, QrEcc ecc) : Builder(version, ecc, DrawFunctionPatterns(version)) {}

    QrCode Draw(std::span<const uint8_t> codewords) && {
        DrawCodewords(codewords);
        int best = 0;
        int bestScore = INT_MAX;
        for (int mask = 0; mask < MaskCount; ++mask) {
            // Scored with the format bits in place, since they differ from mask to mask. On a tie
            // the lower mask number stays.
            const int score = PenaltyScore(Masked(mask));
            if (score < bestScore) {
                best = mask;
                bestScore = score;
            }
        }
        return {_version, _ecc, best, Masked(best)};
    }

private:
    // One drawing of the patterns supplies both the starting modules and the path for the data.
    Builder(int version, QrEcc ecc, FunctionPatterns patterns)
        : _version(version),
          _ecc(ecc),
          _modules(std::move(patterns.modules)),
          _dataModules(DataModules(patterns.isFunction)) {}

    void DrawCodewords(std::span<const uint8_t> codewords) {
        for (size_t bit = 0; bit < 8 * codewords.size(); ++bit) {
            const auto [x, y] = _dataModules[bit];
            _modules.At(x, y) = GetBit(codewords[bit / 8], 7 - bit % 8);
        }
    }

    BitGrid Masked(int mask) const {
        BitGrid symbol = _modules;
        ApplyMask(symbol, mask);
        DrawFormatBits(symbol, mask);
        return symbol;
    }

    void ApplyMask(BitGrid& symbol, int mask) const {
        // Covers the whole path, including modules left over after the last codeword.
        for (const auto [x, y] : _dataModules) symbol.At(x, y) ^= MaskBit(mask, x, y);
    }

    void DrawFormatBits(BitGrid& symbol, int mask) const {
        const int bits = FormatBits(_ecc, mask);
        for (const auto& copy : FormatPlaces(symbol.width)) {
            for (int i = 0; i < FormatBitCount; ++i) {
                symbol.At(copy[i].x, copy[i].y) = GetBit(bits, i);
            }
        }
    }

    int _version;
    QrEcc _ecc;
    BitGrid _modules;  ///< unmasked
    std::vector<Module> _dataModules;
};

}  // namespace

int PenaltyScore(const BitGrid& modules) {
    const int size = modules.width;
    int score = 0;
    for (int i = 0; i < size; ++i) {
        score += LinePenalty(&modules.cells[i * size], 1, size);
        score += LinePenalty(&modules.cells[i], size, size);
    }
    for (int y = 1; y < size; ++y) {
        for (int x = 1; x < size; ++x) {
            const int dark = modules.At(x, y) + modules.At(x - 1, y) + modules.At(x, y - 1) +
                             modules.At(x - 1, y - 1);
            // The sum is a multiple of 4 only for four light or four dark modules. Squares may
            // overlap.
            score += N2 * (dark % 4 == 0);
        }
    }
    const int total = size * size;
    const int dark = int(std::ranges::count(modules.cells, 1));
    // Subtracting 1 keeps an exact step in the lower band: of 625 modules, 375 dark ones (60 %)
    // cost 10 and 376 cost 20.
    return score + N4 * ((std::abs(20 * dark - 10 * total) - 1) / total);
}

std::optional<QrCode> Encode(std::span<const uint8_t> data, QrEcc minEcc) {
    if (data.empty()) return {};
    const auto fits = [&](int version, QrEcc level) {
        return QrByteSegment::Fits(data.size(), version, NumDataCodewords(version, level));
    };

    int version = MinVersion;
    while (!fits(version, minEcc)) {
        if (++version > MaxVersion) return {};
    }
    QrEcc level = minEcc;
    // Uses up spare room without enlarging the symbol: 10 bytes asked for at Low fit version 1 at
    // Quartile but not at High, so Quartile is used.
    for (QrEcc stronger : {QrEcc::Medium, QrEcc::Quartile, QrEcc::High}) {
        if (stronger > level && fits(version, stronger)) level = stronger;
    }

    const auto codewords = QrByteSegment::Pack(data, version, NumDataCodewords(version, level));
    return Builder(version, level).Draw(AddEccAndInterleave(codewords, version, level));
}

}  // namespace Velmora::Songs::Share::QrEncoder
