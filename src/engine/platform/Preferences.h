#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

/// Values that outlive the run, in "preferences.json" in the device's data folder. The host also
/// flushes them on pause and on exit.
namespace Velmora::Preferences {

/// A key that is absent, or holds the other kind of value, gives the fallback. Values of other
/// kinds are kept as they are.
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key);
/// The value as JSON text, whatever its kind (a string comes quoted); nothing when it is absent.
std::optional<std::string> GetJson(std::string_view key);

void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string value);

/// Writes them if anything has changed. On failure it logs an error and returns false; the old
/// file stays whole, and the next flush tries again.
bool Flush();
/// Why the last flush failed; nothing once one has succeeded.
std::error_code LastFailure();
/// From now on, every flush fails for that reason without a try, whatever runs the game.
void WriteNothing(std::error_code why);

}  // namespace Velmora::Preferences
