#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// How a card leaves the game and a code enters it: through the data folder and the clipboard.
/// Every operation calls back before it returns. Messages are in the player's language.
namespace Velmora::Songs::Share::SongShareNative {

/// There is no system share sheet, photo library or picture picker to use.
inline constexpr bool HasNativeChannel = false;
inline constexpr const char* DefaultFileName = "harmonica_song";

/// Writes the card and copies the text code of `payload`, if there is one: both, or neither.
void ShareCard(std::string_view png, std::string_view fileName, std::span<const uint8_t> payload,
               const std::function<void(bool ok)>& done);
/// The same, with a message.
void SaveToPhotos(std::string_view png, std::string_view fileName, std::span<const uint8_t> payload,
                  const std::function<void(bool ok, const std::string& message)>& done);

/// Reads a text code from the clipboard: its unchecked payload, or else an error.
void PickCard(const std::function<void(const std::optional<std::vector<uint8_t>>& payload,
                                       const std::string& error)>& done);

/// Where cards are saved, as the player would look for it.
std::string CardFolder();

/// What to say for a picture picker's error code; empty when there is nothing to say.
std::string TranslateError(std::string_view code);

/// A name that stays inside its folder and leaves room for an extension, whatever `name` holds.
std::string MakeSafeFileName(std::string_view name);

}  // namespace Velmora::Songs::Share::SongShareNative
