/*
 * Keeps the game's settings in memory as one JSON object and carries them to and from a file. The
 * Store reads the file when it is built, the getters look values up in it, and the setters only
 * mark it as changed until Flush writes everything out. A file that does not hold such an object
 * is renamed before anything is written, so that a write does not replace it.
 */
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/platform/Device.h"

namespace Velmora::Preferences {
namespace {

using Json = nlohmann::json;

/// Far deeper than any settings are written, and shallow enough to be written back.
constexpr int DeepestValue = 64;

/// Discarded unless `text` is one object. Its values need not be of the kinds the game keeps:
/// those of others are written back as they were.
Json Parse(const std::string& text) {
    // Returning false from the callback only drops the value at hand, and the rest could still
    // parse as an object, so the flag remembers it.
    bool tooDeep = false;
    Json values = Json::parse(
        text,
        [&](int depth, Json::parse_event_t, Json&) { return !(tooDeep |= depth > DeepestValue); },
        false);
    return values.is_object() && !tooDeep ? values : Json(Json::value_t::discarded);
}

/// For the whole process, not one run of the game.
std::error_code forbidden;

class Store {
public:
    Store() : _path(Device::Current().DataFolder() / "preferences.json") {
        std::error_code error;
        // This looks at the link itself, so a link whose target is missing does not pass for a
        // first run without a file.
        if (std::filesystem::symlink_status(_path, error).type() ==
            std::filesystem::file_type::not_found) {
            return;
        }
        const auto text = Files::Read(_path);
        // A failed read counts as empty text, which is not JSON, so the file is then handled as
        // damaged.
        Json parsed = Parse(text.value_or(""));
        _damaged = parsed.is_discarded();
        if (_damaged) {
            SetDamagedFileAside();
        } else {
            _values = std::move(parsed);
        }
    }

    const Json* Find(std::string_view key) const {
        const auto found = _values.find(key);
        return found == _values.end() ? nullptr : &*found;
    }

    void Set(std::string_view key, Json value) {
        // A new key starts as null, which equals no integer or string, so its first value counts
        // as a change even when it is 0 or empty.
        Json& stored = _values[std::string(key)];
        if (stored == value) return;
        stored = std::move(value);
        _changed = true;
    }

    bool Flush() {
        if (!_changed) return true;
        if (forbidden) {
            _failure = forbidden;
            return false;
        }
        // Tried again on each flush that has something to write, because the write would otherwise
        // take the damaged file's place.
        if (_damaged && !SetDamagedFileAside()) return false;
        try {
            // Invalid UTF-8 in a string is replaced. The default handler would throw a JSON type
            // error, which the catch below does not take.
            Files::WriteAtomically(_path,
                                   _values.dump(1, ' ', false, Json::error_handler_t::replace));
        } catch (const std::system_error& error) {
            const auto fault = Files::FindFolderFault(_path.parent_path());
            Log::Error("[Preferences] Could not write {}: {}", _path.string(),
                       fault ? Files::Describe(*fault) : error.code().message());
            _failure = error.code();
            return false;
        }
        _changed = false;
        _failure.clear();
        return true;
    }

    std::error_code Failure() const { return _failure; }

private:
    bool SetDamagedFileAside() {
        const Path aside = Files::DamagedName(_path);
        std::error_code error;
        std::filesystem::rename(_path, aside, error);
        // A file that has vanished in the meantime is no longer in the way, so that error counts
        // as success.
        _damaged = error && error != std::errc::no_such_file_or_directory;
        if (_damaged) {
            _failure = error;
            Log::Error("[Preferences] {} cannot be read or set aside, so nothing is saved: {}",
                       _path.string(), error.message());
        } else if (!error) {
            Log::Warning("[Preferences] {} cannot be read; it is kept as {}", _path.string(),
                         aside.filename().string());
        }
        return !_damaged;
    }

    Path _path;
    Json _values = Json::object();
    bool _changed = false;
    bool _damaged = false;  ///< an unreadable file still stands at `_path`
    std::error_code _failure;
};
PerRun<Store> store;

}  // namespace

int GetInt(std::string_view key, int fallback) {
    const Json* value = store->Find(key);
    // Read as a double because a JSON integer can lie outside int: 5000000000 does not fit an int,
    // but a double holds it exactly.
    return value && value->is_number_integer() ? TruncateToInt(value->get<double>()) : fallback;
}

std::string GetString(std::string_view key) {
    const Json* value = store->Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::optional<std::string> GetJson(std::string_view key) {
    const Json* value = store->Find(key);
    if (!value) return std::nullopt;
    return value->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void SetInt(std::string_view key, int value) {
    store->Set(key, value);
}

void SetString(std::string_view key, std::string value) {
    store->Set(key, std::move(value));
}

bool Flush() {
    return store->Flush();
}

std::error_code LastFailure() {
    return store->Failure();
}

void WriteNothing(std::error_code why) {
    forbidden = why;
}

}  // namespace Velmora::Preferences
