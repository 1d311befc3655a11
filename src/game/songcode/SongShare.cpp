/*
 * Turns a payload into text that can be pasted anywhere and back, and turns a decoded take into a
 * playable track. Writing and reading share one prefix and one digit alphabet, so changing either
 * constant makes codes already handed out unreadable. Reading checks only the Base64 form and says
 * nothing about the bytes inside.
 */
#include "game/songcode/SongShare.h"

#include <algorithm>
#include <functional>

#include "engine/base/Utf8.h"

namespace Velmora::Songs::Share::SongShare {

namespace {

constexpr std::string_view Prefix = "KZ1:";
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Up to three bytes fill a 24-bit group from the top, which is read as four 6-bit digits. A last
// group of n bytes gives n + 1 digits and '=' for the rest: the single byte 0x4B gives "Sw==".
std::string ToBase64(std::span<const uint8_t> bytes) {
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i) group |= uint32_t(bytes[at + i]) << (16 - 8 * i);
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? Alphabet[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two '=' go. A third one, or one in the middle, reaches the lookup below and fails
    // there.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.pop_back();

    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const size_t value = Alphabet.find(c);
        if (value == Alphabet.npos) return std::nullopt;
        bits = bits << 6 | uint32_t(value);
        // After a byte is taken, `bitCount` is the number of low bits still unread. It runs 6, 4,
        // 2, 0 over four digits, which yield three bytes; bits left at the end are dropped.
        if ((bitCount += 6) >= 8) bytes.push_back(uint8_t(bits >> (bitCount -= 8)));
    }
    return bytes;
}

}  // namespace

std::string ToText(std::span<const uint8_t> payload) {
    return payload.empty() ? "" : std::string(Prefix) + ToBase64(payload);
}

std::optional<std::vector<uint8_t>> FromText(std::string_view text) {
    const size_t at = text.find(Prefix);
    if (at == text.npos) return std::nullopt;
    return FromBase64(std::string(Utf8::Trim(text.substr(at + Prefix.size()))));
}

bool IsTooLongForACard(std::string_view text) {
    constexpr size_t LargestPayload = 1663;
    constexpr size_t LongestBase64 = (LargestPayload + 2) / 3 * 4;
    const size_t at = text.find(Prefix);
    // 1663 bytes need 555 groups, so the limit is 2220 characters. The raw length can only exceed
    // the count without blanks, so shorter texts leave here uncounted.
    if (at == text.npos || text.size() - at - Prefix.size() <= LongestBase64) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    return size_t(std::ranges::count_if(text.substr(at + Prefix.size()), std::not_fn(blank))) >
           LongestBase64;
}

Recording::InstrumentTrack ToTrack(const SharedSong& shared, const HarmonicaLayoutSO& layout) {
    Recording::InstrumentTrack track;
    if (shared.kind != SharedSongKind::Take) return track;

    std::vector<Recording::PerformanceNote> notes;
    // Starts from the take's own length and grows to the end of the latest note, so the chapter
    // never cuts one off.
    double end = shared.seconds;
    for (const SharedNote& note : shared.notes) {
        const Octave octave = note.ClampedOctave();
        const int hole = note.ClampedHole();
        const double duration = std::max(0.0f, note.length);
        notes.push_back({note.start,
                         layout.GetEventName(layout.GetPitch(octave, hole, note.Direction())),
                         HarmonicaInputId::Make(octave, hole, note.Direction()), duration, 1});
        end = std::max(end, note.start + duration);
    }
    track.LoadFrom(std::move(notes), {{0, end}});
    return track;
}

}  // namespace Velmora::Songs::Share::SongShare
