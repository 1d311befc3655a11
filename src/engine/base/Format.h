#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Velmora {

struct FormatArg {
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const char* text) : value(std::string(text)) {}
    template <class Number>
    requires std::integral<Number> || std::floating_point<Number> FormatArg(Number number)
        : value(double(number)) {}

    std::variant<std::string, double> value;
};

using FormatArgs = std::initializer_list<FormatArg>;

/// Fills a text that is only known at run time, such as a translation. "{1}" is the second
/// argument, "{1:0.0}" formats it by `FormatNumber`, and "{{" and "}}" are braces. An argument is
/// never read as a format. Nothing when the format is malformed or names a missing argument.
std::optional<std::string> FormatComposite(std::string_view format, FormatArgs args);

/// In `pattern` each '0' is a digit that always shows and each '#' after the point one that shows
/// unless it is a trailing zero: "00", "0.0", "0.#". Halves round away from zero.
std::string FormatNumber(double number, std::string_view pattern);

}  // namespace Velmora
