/*
 * Turns a grey picture into a grid of dark and light cells and searches it for the square corner
 * patterns of a symbol. Binarize sets a threshold per small block and evens it out over the
 * neighbouring blocks. FindFinderPatterns scans that grid by rows, has a likely crossing confirmed
 * in other directions, and merges repeated hits on one pattern. TriplesByConsistency then ranks
 * sets of three by module size. No state outlives a call, so a stage depends only on what it is
 * handed.
 */
#include "qr/QrFinder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

namespace Velmora::Songs::Share::QrDecoder {
namespace {

constexpr int BlockSize = 8;
/// A block with no more contrast than this holds no edge, and takes the picture's threshold.
constexpr int MinDynamicRange = 24;

/// Across a finder: dark, light, dark, light, dark.
using Runs = std::array<int, 5>;

// Tries the levels in turn as the split and keeps the one that sets the two groups furthest apart,
// weighted by their sizes. The level itself belongs to the dark side, which matches the <= in
// Binarize. A picture of a single value never has two groups and keeps 128.
int OtsuThreshold(std::span<const uint8_t> luma) {
    std::array<size_t, 256> histogram{};
    for (uint8_t value : luma) ++histogram[value];
    double sum = 0;
    for (int t = 0; t < 256; ++t) sum += double(t) * double(histogram[t]);

    int threshold = 128;
    double best = -1, below = 0, sumBelow = 0;
    for (int t = 0; t < 256; ++t) {
        below += double(histogram[t]);
        sumBelow += double(t) * double(histogram[t]);
        const double above = double(luma.size()) - below;
        if (below == 0) continue;
        if (above == 0) break;
        const double apart = sumBelow / below - (sum - sumBelow) / above;
        const double variance = apart * apart * below * above;
        // Ties keep the lowest level: with half the pixels at 50 and half at 200, levels 50 to 199
        // score the same and 50 is returned.
        if (variance > best) {
            best = variance;
            threshold = t;
        }
    }
    return threshold;
}

/// Calls `visit` with the index of every cell in the box from (left, top), clipped to the grid.
void ForEachInBox(int width, int height, int left, int top, int side, auto visit) {
    for (int y = std::max(top, 0); y < std::min(top + side, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + side, width); ++x) {
            visit(size_t(y) * width + x);
        }
    }
}

float ModuleSize(const Runs& runs) {
    return float(std::accumulate(runs.begin(), runs.end(), 0)) / 7;
}

/// Whether the runs are near enough to 1 : 1 : 3 : 1 : 1.
bool CheckRatio(const Runs& runs) {
    const float unit = ModuleSize(runs);
    if (unit < 1) return false;
    const float tolerance = unit / 2;
    for (int i = 0; i < 5; ++i) {
        const float modules = i == 2 ? 3 : 1;
        // At 4 pixels a module, the thin runs may be 3 to 5 pixels long and the middle one 7 to
        // 17. A run of zero fails, so a pattern that loses a run at the picture's edge is refused.
        if (!(std::abs(float(runs[i]) - modules * unit) < modules * tolerance)) return false;
    }
    return true;
}

struct Crossing {
    float centreY;
    float size;
};

/// Crosses a possible finder through the pixel (x, y), in steps of (dx, dy).
std::optional<Crossing> RunsAlong(const BitGrid& dark, int x, int y, int dx, int dy, float size) {
    if (!dark.Contains(x, y) || !dark.At(x, y)) return {};
    const int longest = int(5 * size) + 4;
    Runs runs{};
    // Counts outward from the middle run: a way of -1 fills runs 2, 1, 0 and a way of 1 fills 2,
    // 3, 4. The second walk starts one step out, so the starting pixel is counted once.
    const auto walk = [&](int step, int way) {
        for (int run = 2; run >= 0 && run < 5; run += way) {
            const uint8_t colour = run % 2 == 0;
            for (; dark.Contains(x + step * dx, y + step * dy); step += way) {
                if (dark.At(x + step * dx, y + step * dy) != colour) break;
                if (++runs[run] > longest) return false;
            }
        }
        return true;
    };

    if (!walk(0, -1)) return {};
    const int behind = runs[2] - 1;
    if (!walk(1, 1) || !CheckRatio(runs)) return {};
    const int ahead = runs[2] - 1 - behind;
    // The start lies off centre by half the difference of the two sides. Going down from y = 10
    // with 2 dark pixels behind and 4 ahead, the run covers 8 to 14 and its centre is 11.5.
    return Crossing{float(y) + 0.5f + float(dy * (ahead - behind)) / 2, ModuleSize(runs)};
}

/// A pattern seen along a row is a finder when it also shows down its column and both diagonals.
std::optional<Finder> Confirm(const BitGrid& dark, float x, int row, float size) {
    // The diagonals start from the centre the column found, since from the scanned row they could
    // miss the middle of the pattern. Their own measurements are dropped; it is enough that they
    // pass.
    const auto column = RunsAlong(dark, int(x), row, 0, 1, size);
    if (!column) return {};
    for (int dy : {1, -1}) {
        if (!RunsAlong(dark, int(x), int(column->centreY), 1, dy, size)) return {};
    }
    return Finder{x, column->centreY, (size + column->size) / 2};
}

// Neighbouring rows cross the same pattern, so a hit within one module of a known centre on both
// axes is averaged into it. A full list still takes merges, but no new entries.
void AddOrMerge(std::vector<Finder>& finders, Finder found, size_t limit) {
    for (Finder& known : finders) {
        if (std::abs(known.x - found.x) <= found.size &&
            std::abs(known.y - found.y) <= found.size) {
            known = {(known.x + found.x) / 2, (known.y + found.y) / 2,
                     (known.size + found.size) / 2};
            return;
        }
    }
    if (finders.size() < limit) finders.push_back(found);
}

double Spread(const Triple& triple) {
    const double mean = (double(triple[0].size) + triple[1].size + triple[2].size) / 3;
    double spread = 0;
    for (const Finder& finder : triple) spread += std::abs(finder.size - mean);
    return spread;
}

}  // namespace

BitGrid Binarize(std::span<const uint8_t> luma, int width, int height) {
    const int global = OtsuThreshold(luma.first(size_t(width) * height));
    const int columns = (width + BlockSize - 1) / BlockSize;
    const int rows = (height + BlockSize - 1) / BlockSize;
    const auto forEachPixel = [&](int column, int row, auto visit) {
        ForEachInBox(width, height, column * BlockSize, row * BlockSize, BlockSize, visit);
    };

    std::vector<uint8_t> thresholds;
    thresholds.reserve(size_t(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            uint8_t low = 255, high = 0;
            forEachPixel(column, row, [&](size_t i) {
                low = std::min(low, luma[i]);
                high = std::max(high, luma[i]);
            });
            thresholds.push_back(high - low <= MinDynamicRange ? global : (high + low) / 2);
        }
    }

    BitGrid dark(width, height);
    uint8_t* const cells = dark.cells.data();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int sum = 0, count = 0;
            // An inner block averages nine thresholds, and one at the border just those that
            // exist. The block itself is among them, so count is at least 1.
            ForEachInBox(columns, rows, column - 1, row - 1, 3, [&](size_t i) {
                sum += thresholds[i];
                ++count;
            });
            const int threshold = sum / count;
            forEachPixel(column, row, [=](size_t i) { cells[i] = luma[i] <= threshold; });
        }
    }
    return dark;
}

std::vector<Finder> FindFinderPatterns(const BitGrid& dark, size_t limit) {
    std::vector<Finder> finders;
    std::vector<int> edges;  // where each run of the row starts, and then where the last one ends
    for (int y = 0; y < dark.height; ++y) {
        edges.assign(1, 0);
        for (int x = 1; x <= dark.width; ++x) {
            if (x == dark.width || dark.At(x, y) != dark.At(x - 1, y)) edges.push_back(x);
        }
        // Five runs need six edges. Runs alternate in colour, so a dark first run settles the
        // other four.
        for (size_t first = 0; first + 5 < edges.size(); ++first) {
            if (!dark.At(edges[first], y)) continue;
            Runs runs;
            for (size_t i = 0; i < 5; ++i) runs[i] = edges[first + i + 1] - edges[first + i];
            if (!CheckRatio(runs)) continue;
            const float x = float(edges[first + 2]) + float(runs[2]) / 2;
            if (const auto found = Confirm(dark, x, y, ModuleSize(runs))) {
                AddOrMerge(finders, *found, limit);
            }
        }
    }
    return finders;
}

std::vector<Triple> TriplesByConsistency(std::span<const Finder> finders, size_t limit) {
    std::multimap<double, Triple> best;
    for (size_t i = 0; i < finders.size(); ++i) {
        for (size_t j = i + 1; j < finders.size(); ++j) {
            for (size_t k = j + 1; k < finders.size(); ++k) {
                const Triple triple{finders[i], finders[j], finders[k]};
                best.emplace(Spread(triple), triple);
                // Trimming after each insertion keeps at most limit + 1 sets in memory, however
                // many finders there are. Among equal spreads the one found last is dropped.
                if (best.size() > limit) best.erase(std::prev(best.end()));
            }
        }
    }
    std::vector<Triple> triples;
    for (const auto& [spread, triple] : best) triples.push_back(triple);
    return triples;
}

}  // namespace Velmora::Songs::Share::QrDecoder
