/*
 * Expands numbered fields in a run-time text and formats numbers by digit patterns.
 * `FormatComposite` scans the text once and hands what it finds between braces to `FormatField`,
 * which passes numbers that have a pattern on to `FormatNumber`. Any bad field makes the whole
 * result empty rather than partly filled.
 */
#include "engine/base/Format.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Velmora {
namespace {

/// `field` is what stood between the braces.
std::optional<std::string> FormatField(std::string_view field, FormatArgs args) {
    const std::string_view digits = field.substr(0, field.find(':'));
    size_t index = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), index);
    // The index must be digits from end to end, so "{}", "{-1}" and "{1x}" all fail.
    if (error != std::errc() || end != digits.end() || index >= args.size()) return std::nullopt;

    const auto& value = args.begin()[index].value;
    // A text argument ignores any pattern after the colon.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (digits.size() + 1 >= field.size()) return fmt::format("{}", std::get<double>(value));
    return FormatNumber(std::get<double>(value), field.substr(digits.size() + 1));
}

}  // namespace

std::string FormatNumber(double number, std::string_view pattern) {
    if (!std::isfinite(number)) return fmt::format("{}", number);
    const std::string_view whole = pattern.substr(0, pattern.find('.'));
    const std::string_view fraction = pattern.substr(std::min(whole.size() + 1, pattern.size()));

    // The digits are built as one whole number and the point goes in later. For 0.25 with "0.0",
    // 2.5 rounds to 3, is padded to "03" and becomes "0.3".
    const double scaled = std::round(std::abs(number) * std::pow(10.0, double(fraction.size())));
    const size_t leastDigits = std::ranges::count(whole, '0') + fraction.size();
    std::string text = fmt::format("{:0>{}.0f}", scaled, std::max<size_t>(leastDigits, 1));

    size_t decimals = fraction.size();
    // With "0.##", 1.5 starts as "150", loses one zero and ends as "1.5". A '0' in the pattern
    // stops the trimming.
    for (; decimals > 0 && fraction[decimals - 1] == '#' && text.back() == '0'; --decimals) {
        text.pop_back();
    }
    if (decimals > 0) text.insert(text.size() - decimals, ".");
    // A number that rounds to zero loses its sign: -0.04 with "0.0" gives "0.0".
    return number < 0 && scaled > 0 ? "-" + text : text;
}

std::optional<std::string> FormatComposite(std::string_view format, FormatArgs args) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < format.size() && format[i + 1] == c) {
            text += format[++i];
        } else {
            // A lone '}' fails here, as does a '{' that is never closed.
            const size_t close = format.find('}', i);
            if (c == '}' || close == format.npos) return std::nullopt;
            const auto field = FormatField(format.substr(i + 1, close - i - 1), args);
            if (!field) return std::nullopt;
            text += *field;
            i = close;
        }
    }
    return text;
}

}  // namespace Velmora
