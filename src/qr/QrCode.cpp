/*
 * Keeps a finished symbol and prints it as text; the margin needs no special case, because modules
 * outside the symbol read as light.
 */
#include "qr/QrCode.h"

namespace Velmora::Songs::Share {

QrCode::QrCode(int version, QrEcc ecc, int mask, BitGrid modules)
    : _version(version), _ecc(ecc), _mask(mask), _modules(std::move(modules)) {}

std::string QrCode::ToAsciiArt(int quiet) const {
    std::string art;
    for (int y = -quiet; y < Size() + quiet; ++y) {
        for (int x = -quiet; x < Size() + quiet; ++x) art += (*this)(x, y) ? "██" : "  ";
        art += '\n';
    }
    return art;
}

}  // namespace Velmora::Songs::Share
