#pragma once

#include "game/songcode/SongShare.h"
#include "music/songs/SongDefinition.h"
#include "qr/QrCode.h"

namespace Velmora::Game {
class GameManager;
}

/// Between the player's songs and the song code. Errors and messages are in the player's language.
namespace Velmora::Songs::Share::SongShare {

enum class ImportStatus { Added, Duplicate, Failed };

struct ImportResult {
    ImportStatus status = ImportStatus::Failed;
    std::string message;
    Ref<SongDefinition> song;  ///< the new one, or the one that was already there
};

/// What is shared of one of the player's own songs: its chart, or else its take. It fits a card.
std::optional<SharedSong> Capture(const SongDefinition* song, std::string& error);

/// Sets `payload` to the song's code, and returns its symbol if one can hold it.
std::optional<QrCode> BuildQr(const SharedSong& shared, std::vector<uint8_t>& payload);
std::string TooLongMessage(const SharedSong& shared);

/// Adds the song and selects it. Anything but `Added` changes nothing.
ImportResult Import(std::span<const uint8_t> payload);
/// The custom song that, shared now, would give a code with that content hash.
SongDefinition* FindByHash(Game::GameManager& manager, std::string_view hash);

}  // namespace Velmora::Songs::Share::SongShare
