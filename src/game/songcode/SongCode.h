#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/songcode/SharedSong.h"

/// The bytes that carry a song from one device to another:
///
///     "KZ", version, flags, tempo - 40, name length, name (UTF-8)
///     with notes: count, a take's length, and for each note its start delta, a packed byte
///                 (length:3 draw:1 octave:2 hole:2) and, when those three bits are 0, its length
///     CRC-16/CCITT-FALSE of all that, high byte first
///
/// Counts and times are unsigned LEB128; times are in `ChartUnit`s or `TakeUnit`s.
namespace Velmora::Songs::Share::SongCode {

inline constexpr uint8_t Magic0 = 'K';
inline constexpr uint8_t Magic1 = 'Z';
inline constexpr uint8_t Version = 1;
inline constexpr uint8_t FlagHasNotes = 1;
inline constexpr uint8_t FlagTake = 2;
inline constexpr int BpmBase = 40;
inline constexpr int MinBpm = 40;
inline constexpr int MaxBpm = 295;
inline constexpr int MaxNameBytes = 96;
inline constexpr int MaxNotes = 4096;
inline constexpr float ChartUnit = 0.5f;  ///< beats
inline constexpr float TakeUnit = 0.01f;  ///< seconds

/// Empty when the song has no name.
std::vector<uint8_t> Encode(const SharedSong& song);
/// On failure there is no song, and `error` says why in the player's language.
std::optional<SharedSong> TryDecode(std::span<const uint8_t> data, std::string& error);

/// Sixteen hexadecimal digits that tell one shared song from another; empty for no bytes.
std::string ContentHash(std::span<const uint8_t> payload);
bool HasMagic(std::span<const uint8_t> data);
uint16_t Crc16(std::span<const uint8_t> bytes);

}  // namespace Velmora::Songs::Share::SongCode
