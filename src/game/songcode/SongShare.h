#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/songcode/SharedSong.h"
#include "music/songs/HarmonicaLayoutSO.h"
#include "music/tracks/InstrumentTrack.h"

/// Capture and import, which need the saved game, join this namespace in game/share.
namespace Velmora::Songs::Share::SongShare {

/// The switch of the whole share feature.
inline constexpr bool Enabled = true;

/// "KZ1:" and the payload in Base64; empty for no bytes.
std::string ToText(std::span<const uint8_t> payload);
/// The unchecked payload of a text code, which may follow other words but must end the text.
std::optional<std::vector<uint8_t>> FromText(std::string_view text);
/// Whether the text holds the start of a text code, with more after it than the largest card
/// carries: the most a QR code holds at the quartile level, 1663 bytes.
bool IsTooLongForACard(std::string_view text);

/// A take as one recorded chapter at full velocity; an empty track for a chart.
Recording::InstrumentTrack ToTrack(const SharedSong& shared, const HarmonicaLayoutSO& layout);

}  // namespace Velmora::Songs::Share::SongShare
