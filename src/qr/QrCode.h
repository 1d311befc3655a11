#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Songs::Share {

/// Error correction, weakest first.
enum class QrEcc { Low, Medium, Quartile, High };

/// A rectangle of cells, row by row from the top. 1 is dark, 0 is light.
struct BitGrid {
    int width = 0;   ///< cells
    int height = 0;  ///< cells
    std::vector<uint8_t> cells;

    BitGrid(int width, int height) : width(width), height(height), cells(size_t(width) * height) {}

    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    uint8_t& At(int x, int y) { return cells[size_t(y) * width + x]; }
    uint8_t At(int x, int y) const { return cells[size_t(y) * width + x]; }
};

/// A finished symbol, without its quiet zone.
class QrCode {
public:
    QrCode(int version, QrEcc ecc, int mask, BitGrid modules);

    int Version() const { return _version; }
    /// Modules to a side.
    int Size() const { return _modules.width; }
    /// The level in use, which may be stronger than the one asked for.
    QrEcc Ecc() const { return _ecc; }
    int Mask() const { return _mask; }

    /// Whether the module in column `x`, row `y` is dark. All around the symbol is light.
    bool operator()(int x, int y) const { return _modules.Contains(x, y) && _modules.At(x, y); }

    /// For a log: two characters to a module, inside a margin of `quiet` modules.
    std::string ToAsciiArt(int quiet) const;

private:
    int _version;
    QrEcc _ecc;
    int _mask;
    BitGrid _modules;
};

}  // namespace Velmora::Songs::Share
