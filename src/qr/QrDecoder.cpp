/*
 * Reads a symbol from a greyscale picture by trial. The picture is reduced to dark and light
 * cells, finder candidates are grouped in threes, and the triples are tried in turn until one
 * gives a payload or the limit is reached. A triple's corners fix a sampling grid, from which come
 * the format, the codewords and, after error correction, the bytes. Failure travels as an empty
 * vector with the reason in `error`, so an empty payload can't count as success.
 */
#include "qr/QrDecoder.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <optional>

#include "engine/base/Format.h"
#include "engine/base/Geometry.h"
#include "qr/QrByteSegment.h"
#include "qr/QrFinder.h"
#include "qr/QrLayout.h"
#include "qr/ReedSolomon.h"

namespace Velmora::Songs::Share::QrDecoder {
namespace {

using namespace QrLayout;
using Codewords = std::vector<uint8_t>;

constexpr size_t MaxFinderCandidates = 24;
constexpr size_t MaxDecodeAttempts = 100;
constexpr size_t MaxReportedAttempts = 8;
constexpr int MaxFormatErrors = 3;
constexpr const char* TooSmall = "图片太小或数据不完整";

/// The centres of the three finders.
struct Corners {
    Vec2 topLeft, topRight, bottomLeft;
};

struct Format {
    QrEcc level;
    int mask;
};

Codewords Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return {};
}

bool CouldHoldASymbol(std::span<const uint8_t> luma, int width, int height) {
    // The side test comes first, so a negative width or height is refused before the sizes are
    // cast and multiplied.
    return std::min(width, height) >= SizeOf(MinVersion) && luma.size() >= size_t(width) * height;
}

float Dist(Vec2 a, Vec2 b) {
    return glm::distance(a, b);
}

// The longest side of the triangle joins the top right and bottom left finders, so the finder
// opposite is the top left one. With sides of 70, 70 and 99, the 99 is that diagonal.
std::optional<Corners> Orient(const Triple& finders) {
    const Vec2 a{finders[0].x, finders[0].y};
    const Vec2 b{finders[1].x, finders[1].y};
    const Vec2 c{finders[2].x, finders[2].y};
    const float diagonal = std::max({Dist(b, c), Dist(c, a), Dist(a, b)});
    Corners corners = Dist(b, c) == diagonal   ? Corners{a, b, c}
                      : Dist(c, a) == diagonal ? Corners{b, a, c}
                                               : Corners{c, a, b};

    const Vec2 across = corners.topRight - corners.topLeft;
    const Vec2 down = corners.bottomLeft - corners.topLeft;
    // With y growing downwards, corners in the right order give a positive cross product: across
    // (1, 0) and down (0, 1) make 1. A negative one means that the two outer corners have changed
    // places.
    if (across.x * down.y - across.y * down.x < 0) std::swap(corners.topRight, corners.bottomLeft);

    const auto [shorter, longer] = std::minmax({glm::length(across), glm::length(down)});
    // Legs of 100 and 80 pass, 100 and 75 do not. The negated form refuses NaN as well.
    if (!(shorter > 0 && longer - shorter < 0.25f * longer)) return {};
    return corners;
}

/// To the nearest 4k + 1.
int SnapDimension(int size) {
    // Indexed by the remainder: 24 becomes 25, 22 becomes 21, and 23, equally far from both, goes
    // up to 25.
    constexpr int Correction[] = {1, 0, -1, 2};
    return size + Correction[size % 4];
}

/// Each module by a vote among nine points. Nothing when one lies wholly outside the picture.
std::optional<BitGrid> SampleGrid(const BitGrid& dark, const Corners& corners, int size) {
    // Finder centres lie three and a half modules inside the edges, so two of them are size - 7
    // modules apart, 14 in a symbol of 21. This makes `u` and `v` the steps, in pixels, to the
    // next column and the next row; they may be slanted.
    const Vec2 u = (corners.topRight - corners.topLeft) / float(size - 7);
    const Vec2 v = (corners.bottomLeft - corners.topLeft) / float(size - 7);
    const Vec2 reach = 0.28f * (glm::abs(u) + glm::abs(v));
    const auto around = [](float centre, float offset) {
        return std::array{RoundToInt(centre - offset), RoundToInt(centre),
                          RoundToInt(centre + offset)};
    };

    BitGrid grid(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The top left finder's centre is module (3, 3), so the steps are counted from there.
            const Vec2 centre = corners.topLeft + float(x - 3) * u + float(y - 3) * v;
            const auto columns = around(centre.x, reach.x);
            int votes = 0, darkVotes = 0;
            for (int row : around(centre.y, reach.y)) {
                for (int column : columns) {
                    if (!dark.Contains(column, row)) continue;
                    ++votes;
                    darkVotes += dark.At(column, row);
                }
            }
            if (votes == 0) return {};
            // A tie counts as light: four dark votes of eight give 0, five of nine give 1.
            grid.At(x, y) = 2 * darkVotes > votes;
        }
    }
    return grid;
}

std::optional<Format> ReadFormat(const BitGrid& grid) {
    // The format is stored twice. The second copy is consulted only when the first is not near
    // enough to any format.
    for (const auto& copy : FormatPlaces(grid.width)) {
        unsigned bits = 0;
        for (int i = 0; i < FormatBitCount; ++i) bits |= grid.At(copy[i].x, copy[i].y) << i;
        // Any two formats differ in seven bits or more, so at most one is this near.
        for (QrEcc level : LevelByIndicator) {
            for (int mask = 0; mask < MaskCount; ++mask) {
                if (std::popcount(bits ^ FormatBits(level, mask)) <= MaxFormatErrors) {
                    return Format{level, mask};
                }
            }
        }
    }
    return {};
}

Codewords ReadCodewords(const BitGrid& grid, int version, int mask) {
    // Drawn from the version alone, to learn which modules carry data and in what order.
    const std::vector<Module> path = DataModules(DrawFunctionPatterns(version).isFunction);
    // Modules beyond the last whole codeword are left unread: a path of 359 gives 44 codewords and
    // leaves 7.
    Codewords codewords(path.size() / 8);
    for (size_t bit = 0; bit < 8 * codewords.size(); ++bit) {
        const auto [x, y] = path[bit];
        // The mask was applied by XOR, so the same XOR removes it.
        codewords[bit / 8] |= (grid.At(x, y) ^ MaskBit(mask, x, y)) << (7 - bit % 8);
    }
    return codewords;
}

Codewords DeinterleaveAndCorrect(const Codewords& raw, int version, QrEcc level,
                                 std::string& error) {
    const size_t total = NumRawDataModules(version) / 8;
    if (raw.size() < total) return Fail(error, fmt::format("码字不够({}/{})", raw.size(), total));

    const int eccLength = EccCodewordsPerBlock(version, level);
    Codewords data;
    int number = 0;
    for (const std::vector<int>& places : BlockPlaces(version, level)) {
        ++number;
        Codewords block;
        // `places` lists where a block's codewords lie in the interleaved stream, data first and
        // error correction last. That order lets the tail be cut off below.
        for (int place : places) block.push_back(raw[place]);
        if (!ReedSolomon::Correct(block, eccLength)) {
            // One lost block fails the whole symbol, since the payload runs on from block to
            // block.
            return Fail(error, fmt::format("第 {} 块纠错失败(损坏太严重)", number));
        }
        data.insert(data.end(), block.begin(), block.end() - eccLength);
    }
    return data;
}

Codewords ReadModules(const BitGrid& grid, std::string& error) {
    const auto format = ReadFormat(grid);
    if (!format) return Fail(error, "格式信息读不出来(纠错等级/掩码)");
    const int version = VersionOf(grid.width);
    const Codewords data = DeinterleaveAndCorrect(ReadCodewords(grid, version, format->mask),
                                                  version, format->level, error);
    // Empty data means that correction has already put its reason in `error`; calling Extract
    // would replace it.
    return data.empty() ? data : QrByteSegment::Extract(data, version, error);
}

Codewords TryDecodeWith(const BitGrid& dark, const Triple& finders, std::string& error) {
    const auto corners = Orient(finders);
    if (!corners) return Fail(error, "定位图形的位置关系不对");
    const float moduleSize = (finders[0].size + finders[1].size + finders[2].size) / 3;
    if (moduleSize < 1) return Fail(error, "模块太小,分辨率不够");

    // The estimate may be slightly off, and snapping absorbs that: centres 70 pixels apart with
    // modules measured at 5.2 give 13 + 7 = 20, which becomes 21.
    const int size =
        SnapDimension(RoundToInt(Dist(corners->topLeft, corners->topRight) / moduleSize) + 7);
    // Must precede the sampling and the version lookup, which rely on a legal size.
    if (size < SizeOf(MinVersion) || size > SizeOf(MaxVersion)) {
        return Fail(error, fmt::format("推算出的尺寸不合法({})", size));
    }
    const auto grid = SampleGrid(dark, *corners, size);
    if (!grid) return Fail(error, "采样越界(码没完整落在图里?)");
    return ReadModules(*grid, error);
}

}  // namespace

std::vector<uint8_t> ToLuma(const Bitmap& picture) {
    std::vector<uint8_t> luma(picture.pixels.size());
    std::ranges::transform(picture.pixels, luma.begin(), [](Color32 pixel) {
        // The weights add up to 1000, so white stays 255 and the result fits a byte.
        return uint8_t((299 * pixel.r + 587 * pixel.g + 114 * pixel.b) / 1000);
    });
    return luma;
}

std::vector<uint8_t> Decode(std::span<const uint8_t> luma, int width, int height,
                            std::string& error) {
    if (!CouldHoldASymbol(luma, width, height)) return Fail(error, TooSmall);
    const BitGrid dark = Binarize(luma, width, height);
    const std::vector<Finder> finders = FindFinderPatterns(dark, MaxFinderCandidates);
    if (finders.size() < 3) {
        return Fail(error, fmt::format("只找到 {} 个定位图形(需要 3 个)", finders.size()));
    }

    // Stands only if there is no triple to try. Otherwise the caller sees the reason of the last
    // attempt, or an empty string after a success.
    error = "没有一组定位图形能解出内容";
    for (const Triple& triple : TriplesByConsistency(finders, MaxDecodeAttempts)) {
        if (auto payload = TryDecodeWith(dark, triple, error); !payload.empty()) return payload;
    }
    return {};
}

// Follows the steps of Decode but with other limits: no cap on the candidates and far fewer
// triples. A report without a success therefore doesn't prove that Decode fails on the same
// picture.
std::string DebugReport(std::span<const uint8_t> luma, int width, int height) {
    if (!CouldHoldASymbol(luma, width, height)) return fmt::format("{}\n", TooSmall);
    const BitGrid dark = Binarize(luma, width, height);
    const auto darkCount = std::ranges::count(dark.cells, 1);
    std::string report =
        fmt::format("图 {}×{},深色像素 {} ({}%)\n", width, height, darkCount,
                    FormatNumber(100.0 * double(darkCount) / double(dark.cells.size()), "0.0"));

    const std::vector<Finder> finders = FindFinderPatterns(dark, SIZE_MAX);
    report += fmt::format("定位图形候选 {} 个:\n", finders.size());
    for (const Finder& finder : finders) {
        report += fmt::format("  ({}, {}) 模块 {}\n", FormatNumber(finder.x, "0.0"),
                              FormatNumber(finder.y, "0.0"), FormatNumber(finder.size, "0.00"));
    }

    int number = 0;
    for (const Triple& triple : TriplesByConsistency(finders, MaxReportedAttempts)) {
        std::string error;
        const size_t count = TryDecodeWith(dark, triple, error).size();
        report += fmt::format("  三元组 #{}: {}\n", ++number,
                              count > 0 ? fmt::format("成功 {} 字节", count) : error);
        if (count > 0) break;
    }
    return report;
}

}  // namespace Velmora::Songs::Share::QrDecoder
