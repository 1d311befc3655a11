#pragma once

#include <optional>
#include <span>

#include "qr/QrCode.h"

namespace Velmora::Songs::Share::QrEncoder {

/// The smallest symbol that holds `data` at `minEcc`, with the strongest error correction that
/// costs no extra size. Nothing for no data, or for too much.
std::optional<QrCode> Encode(std::span<const uint8_t> data, QrEcc minEcc);

/// How hard a masked symbol is on a scanner. The mask with the lowest score is used.
int PenaltyScore(const BitGrid& modules);

}  // namespace Velmora::Songs::Share::QrEncoder
