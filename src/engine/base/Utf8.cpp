/*
 * Decodes and encodes UTF-8 one code point at a time. PopFront is the only decoder: counting,
 * cutting, repairing and trimming all loop over it, so they agree on what a character is, broken
 * input included. It consumes at least one byte per call, which is what ends those loops. Prefix
 * and Trim return views into the caller's text, while the functions that change text build a new
 * string.
 */
#include "engine/base/Utf8.h"

namespace Velmora::Utf8 {
namespace {
constexpr char32_t Replacement = 0xFFFD;
}

char32_t PopFront(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 exceed U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return Replacement;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t character = lead & (0x3F >> following);
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    int high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int i = 0; i < following; ++i, low = 0x80, high = 0xBF) {
        // At the end of the text, 0 lies below the range, so a cut-off character counts as broken.
        const int byte = text.empty() ? 0 : static_cast<unsigned char>(text.front());
        // The offending byte stays in the text and is read afresh: E2 82 41 gives U+FFFD, then the
        // letter A.
        if (byte < low || byte > high) return Replacement;
        character = character << 6 | (byte & 0x3F);
        text.remove_prefix(1);
    }
    return character;
}

void Append(std::string& text, char32_t character) {
    static constexpr unsigned Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each threshold passed adds a byte: U+20AC passes two, and becomes E2 82 AC.
    int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += char(Leads[following] | character >> 6 * following);
    while (following-- > 0) text += char(0x80 | (character >> 6 * following & 0x3F));
}

size_t Length(std::string_view text) {
    size_t count = 0;
    for (; !text.empty(); ++count) PopFront(text);
    return count;
}

std::string_view Prefix(std::string_view text, size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) PopFront(rest);
    // What is left is always a tail of the text, so the difference in size is the prefix's length
    // in bytes.
    return text.substr(0, text.size() - rest.size());
}

std::string Repair(std::string_view text) {
    std::string repaired;
    while (!text.empty()) Append(repaired, PopFront(text));
    return repaired;
}

bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    while (!text.empty()) {
        const char32_t c = PopFront(text);
        const bool lineBreak = (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
        const bool reorders = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        // Comes before the control test, which would drop most line breaks and join the words
        // around them. CR LF gives two spaces.
        if (lineBreak) {
            line += ' ';
        } else if (!IsControl(c) && !reorders) {
            Append(line, c);
        }
    }
    return line;
}

std::string_view Trim(std::string_view text) {
    const char *first = nullptr, *end = nullptr;
    while (!text.empty()) {
        const char* start = text.data();
        if (IsSpace(PopFront(text))) continue;
        if (!first) first = start;
        // Moves past each character that is not a space, so inner spaces are kept and trailing
        // ones are not.
        end = text.data();
    }
    return first ? std::string_view(first, end) : std::string_view("");
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Bytes of longer UTF-8 characters are all 0x80 or more, so this cannot touch them.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace Velmora::Utf8
