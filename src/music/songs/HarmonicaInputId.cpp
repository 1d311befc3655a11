/*
 * Writes note ids and reads their parts. The readers cut the text at the separators and leave
 * ParseDigits to turn a bad piece into -1, so malformed text needs no check beforehand. "2:3:1"
 * gives octave 2, hole 3, direction 1 and column 2 * 4 + 3 = 11.
 */
#include "music/songs/HarmonicaInputId.h"

#include <fmt/core.h>

#include <climits>
#include <cstdint>

namespace Velmora::Instruments::Harmonica::HarmonicaInputId {

namespace {

int ParseDigits(std::string_view digits) {
    if (digits.empty()) return -1;
    int64_t value = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') return -1;
        value = value * 10 + (digit - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > INT_MAX) return -1;
    }
    return int(value);
}

std::string_view BeforeSep(std::string_view text) {
    // Without a separator `find` gives `npos`, and `substr` then returns the whole text.
    return text.substr(0, text.find(Sep));
}

std::string_view AfterSep(std::string_view text) {
    const size_t at = text.find(Sep);
    return at == text.npos ? std::string_view() : text.substr(at + 1);
}

}  // namespace

std::string Make(Octave octave, int holeIndex, BreathDirection direction) {
    return fmt::format("{}{}{}{}{}", int(octave), Sep, holeIndex, Sep, int(direction));
}

int OctaveOf(std::string_view inputId) {
    return ParseDigits(BeforeSep(inputId));
}

int HoleOf(std::string_view inputId) {
    return ParseDigits(BeforeSep(AfterSep(inputId)));
}

int DirectionOf(std::string_view inputId) {
    // Takes all that follows the second separator, so "0:1:0:5" leaves "0:5", which reads as -1.
    return ParseDigits(AfterSep(AfterSep(inputId)));
}

int ColumnOf(std::string_view inputId) {
    // 64 bits, because an octave near `INT_MAX` times 4 would overflow an int.
    const int64_t octave = OctaveOf(inputId), hole = HoleOf(inputId);
    const int64_t column = octave * HolesPerOctave + hole;
    return octave < 0 || hole < 0 || column > INT_MAX ? -1 : int(column);
}

}  // namespace Velmora::Instruments::Harmonica::HarmonicaInputId
