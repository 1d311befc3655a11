#include "game/progress/SaveData.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace Velmora::Game {

namespace {

using Json = nlohmann::json;

// Far beyond anything that the game stores, and small enough for sums and products to stay finite.
constexpr double LargestNumber = 1e12;
constexpr int LargestCount = 1'000'000'000;
constexpr float SlowestBpm = 1;
constexpr float FastestBpm = 1000;

/// Shows each field of a record, with its stored name, to the reader or the writer.
template <class Record, class Visit>
void ForEachField(Record& r, Visit&& visit) {
    using Plain = std::remove_const_t<Record>;
    if constexpr (std::same_as<Plain, SavedNote>) {
        visit("time", r.time);
        visit("audioEvent", r.audioEvent);
        visit("inputId", r.inputId);
        visit("duration", r.duration);
        visit("velocity", r.velocity);
    } else if constexpr (std::same_as<Plain, SavedChapter>) {
        visit("index", r.index);
        visit("duration", r.duration);
    } else if constexpr (std::same_as<Plain, SavedTrack>) {
        visit("songId", r.songId);
        visit("notes", r.notes);
        visit("chapters", r.chapters);
    } else if constexpr (std::same_as<Plain, SavedChartNote>) {
        visit("beat", r.beat);
        visit("beats", r.beats);
        visit("octave", r.octave);
        visit("hole", r.hole);
        visit("dir", r.dir);
    } else if constexpr (std::same_as<Plain, SavedCustomSong>) {
        visit("id", r.id);
        visit("displayName", r.displayName);
        visit("bpm", r.bpm);
        visit("chartNotes", r.chartNotes);
    } else {
        visit("version", r.version);
        visit("completed", r.completed);
        visit("tutorialChapterDone", r.tutorialChapterDone);
        visit("tutorialPageChapter", r.tutorialPageChapter);
        visit("tutorialPageIndex", r.tutorialPageIndex);
        visit("lastSongId", r.lastSongId);
        visit("tracks", r.tracks);
        visit("customSongs", r.customSongs);
        visit("customSongSeq", r.customSongSeq);
        visit("openingSeen", r.openingSeen);
        visit("creditsSeen", r.creditsSeen);
    }
}

template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

/// Where a value stands in the save, such as tracks[2].notes[0].time. Spelt out only for what
/// cannot be read, so that a long save is read without building a name for every note.
struct Where {
    const Where* outer = nullptr;  ///< none for the save itself
    const char* member = nullptr;  ///< or else
    size_t index = 0;

    std::string Name() const {
        if (!outer) return {};
        std::string name = outer->Name();
        if (!member) return name + fmt::format("[{}]", index);
        return name.empty() ? member : name + "." + member;
    }
};

/// Collects the places of what is of another kind than the game keeps, or a number beyond what it
/// can keep.
struct Reader {
    std::vector<std::string>* unread;

    void Miss(const Where& where) const {
        if (unread) unread->push_back(where.Name());
    }

    /// False, leaving `value` alone, when `json` is of another type.
    template <class T>
    bool Read(const Json& json, T& value, const Where& where) const {
        if constexpr (std::same_as<T, bool>) {
            if (!json.is_boolean()) return false;
            value = json.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!json.is_number()) return false;
            const double largest = std::integral<T> ? LargestCount : LargestNumber;
            const double number = json.get<double>();
            if (!(std::abs(number) <= largest)) Miss(where);
            value = T(Clamp(number, -largest, largest));
        } else if constexpr (std::same_as<T, std::string>) {
            if (!json.is_string()) return false;
            value = json.get<std::string>();
        } else if constexpr (List<T>) {
            if (!json.is_array()) return false;
            for (const Json& element : json) {
                const Where inner{&where, nullptr, value.size()};
                if (!Read(element, value.emplace_back(), inner)) {
                    value.pop_back();
                    Miss(inner);
                }
            }
        } else {
            if (!json.is_object()) return false;
            ForEachField(value, [&](const char* name, auto& field) {
                const auto member = json.find(name);
                const Where inner{&where, name};
                if (member != json.end() && !Read(*member, field, inner)) Miss(inner);
            });
        }
        return true;
    }
};

void BringIntoRange(SaveData& data) {
    data.version = SaveData().version;
    data.customSongSeq = std::max(data.customSongSeq, 0);
    for (SavedTrack& track : data.tracks) {
        for (SavedNote& note : track.notes) note.velocity = std::min(note.velocity, 1.0f);
    }
    for (SavedCustomSong& song : data.customSongs) {
        if (song.bpm > 0) song.bpm = Clamp(song.bpm, SlowestBpm, FastestBpm);
        for (SavedChartNote& note : song.chartNotes) {
            note.octave = Clamp(note.octave, 0, 2);
            note.dir = note.dir == 1;
        }
    }
}

void WriteString(std::string& out, const std::string& text) {
    const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
    if (std::ranges::all_of(text, isPlain)) {
        out.append(1, '"').append(text).append(1, '"');
    } else {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

/// Straight to text: every change writes every stored note, too many to build a document for.
template <class T>
void Write(std::string& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The shortest digits that read back as the same number. JSON has no infinity.
        char digits[32];
        const T finite = std::isfinite(value) ? value : 0;
        out.append(digits, std::to_chars(digits, std::end(digits), finite).ptr);
    } else if constexpr (std::same_as<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (List<T>) {
        out += '[';
        for (const auto& element : value) {
            if (&element != value.data()) out += ',';
            Write(out, element);
        }
        out += ']';
    } else {
        char separator = '{';
        ForEachField(value, [&](std::string_view name, const auto& field) {
            out += std::exchange(separator, ',');
            out.append(1, '"').append(name).append("\":");
            Write(out, field);
        });
        out += '}';
    }
}

}  // namespace

std::optional<SaveData> SaveData::FromJson(std::string_view json,
                                           std::vector<std::string>* unread) {
    SaveData data;
    const Reader reader{unread};
    if (!reader.Read(Json::parse(json, nullptr, /*allow_exceptions=*/false), data, Where{})) {
        return std::nullopt;
    }
    BringIntoRange(data);
    return data;
}

std::string SaveData::ToJson() const {
    std::string json;
    Write(json, *this);
    return json;
}

}  // namespace Velmora::Game
