#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Songs::Share::SongShare {

/// The unchecked payload on a card, from the bytes of its PNG or JPEG file. On failure there is
/// none, and `error` says why in the player's language.
std::vector<uint8_t> DecodeCardImage(std::string_view imageFile, std::string& error);

std::string NoCodeInImageMessage();

}  // namespace Velmora::Songs::Share::SongShare
