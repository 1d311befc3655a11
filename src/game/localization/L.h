#pragma once

#include <string>
#include <string_view>

#include "engine/base/Format.h"

namespace Velmora::Songs {
class SongDefinition;
}

/// Texts in the selected language, from the tables "UI", "Songs" and "Tutorial". A lookup never
/// fails: whatever is missing or empty gives the caller's English.
namespace Velmora::Game::L {

std::string Get(std::string_view table, std::string_view key, std::string_view fallback);
/// `Get`, then `FormatComposite`; a text that cannot be filled in is returned as it is.
std::string Format(std::string_view table, std::string_view key, std::string_view fallbackFormat,
                   FormatArgs args);
/// Empty for null.
std::string SongName(const Songs::SongDefinition* song);
/// A song's name as it is set into a text: on one line, and isolated, so that its own direction
/// leaves the text around it as it reads.
std::string IsolatedName(std::string_view name);

}  // namespace Velmora::Game::L

namespace Velmora {
namespace L = Game::L;
}
