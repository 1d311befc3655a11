#pragma once

#include <string>
#include <string_view>

/// A character is a code point; each broken sequence counts as one, U+FFFD.
namespace Velmora::Utf8 {

/// Removes the first character of a text that is not empty, and returns it.
char32_t PopFront(std::string_view& text);
void Append(std::string& text, char32_t character);

size_t Length(std::string_view text);
/// The first `count` characters.
std::string_view Prefix(std::string_view text, size_t count);
/// Valid UTF-8: broken sequences are replaced.
std::string Repair(std::string_view text);

bool IsSpace(char32_t character);
bool IsControl(char32_t character);
/// On one line, and in an order of its own: a line break or a tab becomes a space, and the other
/// control characters go, as do the bidirectional embeddings, overrides and isolates, which would
/// reorder the text around it. Letters, marks and joiners stay.
std::string OneLine(std::string_view text);
/// Without leading and trailing Unicode white space.
std::string_view Trim(std::string_view text);
/// Only ASCII letters change.
std::string LowerAscii(std::string_view text);

}  // namespace Velmora::Utf8
