/*
 * Writes a song as a compact run of bytes and reads it back. Encode puts down a header, the name,
 * the notes if there are any, and a checksum over all of that. TryDecode checks the frame first
 * and then walks the body through a Reader in the order in which it was written, so the writing
 * and reading functions have to change together. Below TryDecode, a step that meets bad data
 * throws a Failure, which becomes the player's message there.
 */
#include "game/songcode/SongCode.h"

#include <fmt/core.h>

#include <climits>
#include <utility>

#include "engine/base/Math.h"
#include "engine/base/Utf8.h"
#include "game/localization/L.h"

namespace Velmora::Songs::Share::SongCode {

namespace {

// The two magic bytes, the version, the flags, the tempo and the length of the name. With the
// checksum, no code is shorter than 8 bytes.
constexpr size_t HeaderBytes = 6;
constexpr size_t CrcBytes = 2;
// The most that the three length bits of a note's byte can hold. Their value 0 is kept to say that
// the length follows separately.
constexpr int LongestPackedLength = 7;

struct Failure {
    const char* key;
    const char* english;
};
constexpr Failure NoSongData{"share.err_no_song_data",
                             "This image does not contain any song data."};
constexpr Failure NotACard{"share.err_not_a_card", "This is not a harmonica song card."};
constexpr Failure NewerVersion{"share.err_newer_version",
                               "This card was made with a newer version - please update the game."};
constexpr Failure Checksum{
    "share.err_checksum",
    "Song data failed its checksum (the image may be cropped or over-compressed)."};
constexpr Failure Incomplete{"share.err_data_incomplete", "The song data is incomplete."};
constexpr Failure UnknownNote{"share.err_unknown_note", "The song data contains an unknown note."};

// Used by both the writer and the reader, so that the two scale times alike.
float UnitOf(SharedSongKind kind) {
    return kind == SharedSongKind::Take ? TakeUnit : ChartUnit;
}

// Writing

std::string_view TruncateUtf8(std::string_view text, size_t maxBytes) {
    // Past this test, text[maxBytes] exists. The loop then steps back over UTF-8 continuation
    // bytes until the cut falls before a whole character. With a limit of 4, "ab" followed by a
    // three-byte character is cut to "ab".
    if (text.size() <= maxBytes) return text;
    while (maxBytes > 0 && (uint8_t(text[maxBytes]) & 0xC0) == 0x80) --maxBytes;
    return text.substr(0, maxBytes);
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
void WriteVarInt(std::vector<uint8_t>& bytes, uint32_t value) {
    for (; value >= 0x80; value >>= 7) bytes.push_back(uint8_t(value | 0x80));
    bytes.push_back(uint8_t(value));
}

/// Within 0..INT_MAX whatever the time is.
int ToUnits(float time, float unit) {
    return std::max(0, RoundToInt(time / unit));
}

void WriteNotes(std::vector<uint8_t>& bytes, const SharedSong& song) {
    std::vector<SharedNote> notes = song.notes;
    // Starts are stored as unsigned gaps, so they must not fall. A NaN would break the ordering
    // that the sort relies on, hence the 0. Being stable, the sort keeps notes with equal starts
    // in their given order.
    std::ranges::stable_sort(
        notes, {}, [](const SharedNote& note) { return std::isnan(note.start) ? 0 : note.start; });
    // Done after sorting, so that a song with too many notes loses its latest ones. The reader
    // refuses a count above MaxNotes.
    notes.resize(std::min<size_t>(notes.size(), MaxNotes));

    const float unit = UnitOf(song.kind);
    WriteVarInt(bytes, uint32_t(notes.size()));
    if (song.kind == SharedSongKind::Take) WriteVarInt(bytes, ToUnits(song.seconds, unit));
    int last = 0;
    for (const SharedNote& note : notes) {
        const int start = ToUnits(note.start, unit);
        // The gap is taken between rounded starts, so rounding errors do not add up along the
        // song. Starts of 10, 10 and 14 units are written as 10, 0 and 4.
        WriteVarInt(bytes, start - std::exchange(last, start));

        const int length = ToUnits(note.length, unit);
        const int packedLength = length <= LongestPackedLength ? length : 0;
        // Bits 0-1 hold the hole, 2-3 the octave, 4 the breath and 5-7 the length. Hole 2, octave
        // 1, draw and length 3 give 2 + 4 + 16 + 96 = 118. A length of 0 or above 7 leaves the top
        // bits at 0 and follows as a varint.
        bytes.push_back(uint8_t(note.ClampedHole() | int(note.ClampedOctave()) << 2 |
                                int(note.Direction()) << 4 | packedLength << 5));
        if (packedLength == 0) WriteVarInt(bytes, length);
    }
}

// Reading: each step throws the `Failure` that it meets.

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _rest(bytes) {}

    // Takes bytes off the front of what is left. The reads in this class all go through this
    // check, so none can run past the end.
    std::span<const uint8_t> ReadBytes(size_t count) {
        if (count > _rest.size()) throw Incomplete;
        return std::exchange(_rest, _rest.subspan(count)).first(count);
    }
    uint8_t ReadByte() { return ReadBytes(1)[0]; }

    // Takes at most five bytes, enough for 32 bits. A fifth byte that still announces another is
    // an error, which keeps the shift below 32.
    uint32_t ReadVarInt() {
        uint32_t value = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            const uint8_t byte = ReadByte();
            value |= uint32_t(byte & 0x7F) << shift;
            if (byte < 0x80) return value;
        }
        throw Incomplete;
    }
    int ReadVarIntInt() { return int(std::min<uint32_t>(ReadVarInt(), INT_MAX)); }

private:
    std::span<const uint8_t> _rest;
};

/// What lies between the version and the checksum.
std::span<const uint8_t> CheckedBody(std::span<const uint8_t> data) {
    // The size has to be tested first, because the lines below index the data. The version comes
    // before the checksum, so that a newer card is reported as newer even if its checksum works
    // differently.
    if (data.size() < HeaderBytes + CrcBytes) throw NoSongData;
    if (!HasMagic(data)) throw NotACard;
    if (data[2] > Version) throw NewerVersion;
    const auto covered = data.first(data.size() - CrcBytes), crc = data.last(CrcBytes);
    if (Crc16(covered) != (crc[0] << 8 | crc[1])) throw Checksum;
    return covered.subspan(3);
}

std::string ReadName(Reader& reader) {
    const int length = reader.ReadByte();
    if (length > MaxNameBytes) throw Incomplete;
    const auto bytes = reader.ReadBytes(length);
    const std::string name(Utf8::Trim(Utf8::Repair(std::string(bytes.begin(), bytes.end()))));
    // Encode writes no code for a blank name, so one found here is bad data.
    if (name.empty()) throw Incomplete;
    return name;
}

std::vector<SharedNote> ReadNotes(Reader& reader, uint32_t count, float unit) {
    std::vector<SharedNote> notes;
    // Wider than the stored gaps: a start near INT_MAX plus a full 32-bit gap would overflow an
    // int before the test below could catch it.
    int64_t start = 0;
    while (notes.size() < count) {
        start += reader.ReadVarInt();
        const uint8_t packed = reader.ReadByte();
        const int length = packed >> 5 ? packed >> 5 : reader.ReadVarIntInt();
        const int octave = packed >> 2 & 3;
        // Two bits can say 3, but the octaves are 0 to 2.
        if (octave == 3) throw UnknownNote;
        if (start > INT_MAX) throw Incomplete;
        notes.push_back(
            {unit * float(start), unit * float(length), octave, packed & 3, packed >> 4 & 1});
    }
    return notes;
}

SharedSong ReadSong(Reader reader) {
    const uint8_t flags = reader.ReadByte();
    const uint8_t tempo = reader.ReadByte();
    const bool take = flags & FlagTake;
    SharedSong song{ReadName(reader), take ? SharedSongKind::Take : SharedSongKind::Chart};
    // A code without notes still gives its name and kind.
    if (!(flags & FlagHasNotes)) return song;

    const uint32_t count = reader.ReadVarInt();
    if (count > MaxNotes) throw Incomplete;
    // The length of a take lies between the count and the notes, so it has to be read here, before
    // ReadNotes.
    const float seconds = take ? float(reader.ReadVarInt()) * TakeUnit : 0;
    song.notes = ReadNotes(reader, count, UnitOf(song.kind));
    // A count of 0 leaves tempo and length at 0, as in a song without the notes flag.
    if (song.HasNotes()) {
        song.bpm = take ? 0 : float(tempo + BpmBase);
        song.seconds = seconds;
    }
    return song;
}

}  // namespace

std::vector<uint8_t> Encode(const SharedSong& song) {
    const std::string_view name = TruncateUtf8(Utf8::Trim(song.name), MaxNameBytes);
    if (name.empty()) return {};

    const bool take = song.kind == SharedSongKind::Take;
    // A chart without a tempo above 0 is written without its notes, since their beats could not be
    // timed.
    const bool hasNotes = song.HasNotes() && (take || song.bpm > 0);
    const int flags = (hasNotes ? FlagHasNotes : 0) | (take ? FlagTake : 0);
    // Stored as the distance from BpmBase, which ReadSong adds again. The tempo is rounded and
    // clamped first, so an extreme one comes back changed.
    const int tempo = hasNotes && !take ? Clamp(RoundToInt(song.bpm), MinBpm, MaxBpm) - BpmBase : 0;

    std::vector<uint8_t> bytes{Magic0,         Magic1,         Version,
                               uint8_t(flags), uint8_t(tempo), uint8_t(name.size())};
    for (char byte : name) bytes.push_back(uint8_t(byte));
    if (hasNotes) WriteNotes(bytes, song);

    // Has to come after everything else is written, because it covers all the bytes before it. The
    // high byte goes first, as CheckedBody expects.
    const uint16_t crc = Crc16(bytes);
    bytes.push_back(uint8_t(crc >> 8));
    bytes.push_back(uint8_t(crc));
    return bytes;
}

std::optional<SharedSong> TryDecode(std::span<const uint8_t> data, std::string& error) {
    error.clear();
    try {
        return ReadSong(Reader(CheckedBody(data)));
    } catch (const Failure& failure) {
        error = L::Get("UI", failure.key, failure.english);
        return std::nullopt;
    }
}

// The multiplication wraps at 64 bits, as FNV-1a intends. The padding to 16 digits gives every
// non-empty payload a text of equal length, which FindByHash compares as it stands.
std::string ContentHash(std::span<const uint8_t> payload) {
    if (payload.empty()) return "";
    uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
    for (uint8_t byte : payload) hash = (hash ^ byte) * 0x100000001b3;
    return fmt::format("{:016x}", hash);
}

bool HasMagic(std::span<const uint8_t> data) {
    return data.size() >= 2 && data[0] == Magic0 && data[1] == Magic1;
}

// Works from the highest bit down, with polynomial 0x1021, a start of 0xFFFF and no final step.
// The ASCII digits "123456789" give 0x29B1. Any change here makes existing cards fail their
// checksum.
uint16_t Crc16(std::span<const uint8_t> bytes) {
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : bytes) {
        crc ^= uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit) crc = uint16_t(crc << 1 ^ (crc & 0x8000 ? 0x1021 : 0));
    }
    return crc;
}

}  // namespace Velmora::Songs::Share::SongCode
