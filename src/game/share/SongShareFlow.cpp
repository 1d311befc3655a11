/*
 * Turns one of the player's own songs into something that can travel on a card, and adds a song
 * from such a code to the library. Going out, Capture takes the chart or the recorded take, names
 * it, and lets a trial encoding decide whether it fits a symbol. Coming in, Import decodes the
 * payload, looks for the same song in the library, checks for room and only then adds it. Both
 * ways meet in FindByHash, which captures and encodes the custom songs again, so a change in what
 * Capture produces also changes what counts as a duplicate.
 */
#include "game/share/SongShareFlow.h"

#include "game/localization/L.h"
#include "game/progress/GameManager.h"
#include "game/songcode/SongCode.h"
#include "qr/QrEncoder.h"

namespace Velmora::Songs::Share::SongShare {
namespace {

using Game::GameManager;

/// Seconds that ring on after a take whose length was not stored.
constexpr float TakeTail = 2.5f;

// Returns the bare nullopt type, which converts to whichever optional the caller returns, so that
// setting the message and leaving is one statement.
std::nullopt_t Fail(std::string& error, std::string_view key, std::string_view english) {
    error = L::Get("UI", key, english);
    return std::nullopt;
}

// Brings values from a chart or a recording into the ranges that the song code can hold. A
// negative or NaN length becomes 0, and an octave of 5 becomes 2. The direction ends as 1 for draw
// and 0 for anything else.
SharedNote MakeNote(float start, float length, int octave, int hole, int direction) {
    return {start, std::max(0.0f, length), Clamp(octave, 0, 2), Clamp(hole, 0, 3),
            direction == int(BreathDirection::Draw)};
}

// Cannot fail. The times stay in beats, so the tempo has to go with them. The name is left for
// Capture to fill in.
SharedSong CaptureChart(const SongDefinition& song) {
    SharedSong shared{.kind = SharedSongKind::Chart, .bpm = song.bpm};
    for (const Score::ChartNote& note : song.chart->notes) {
        shared.notes.push_back(
            MakeNote(note.beat, note.beats, int(note.octave), note.hole, int(note.dir)));
    }
    return shared;
}

std::optional<SharedSong> CaptureTake(const SongDefinition& song, std::string& error) {
    const Game::IProgressStore* savedGame = GameManager::SavedGame();
    if (!savedGame) {
        return Fail(error, "share.err_save_not_ready",
                    "Save data isn't ready yet - try again in a moment.");
    }
    Recording::InstrumentTrack track;
    // The track has to be loaded first: the two tests after it look at what LoadTrack filled in.
    if (!savedGame->LoadTrack(song.id, track) || !track.IsChapterRecorded(0) ||
        track.Notes.empty()) {
        return Fail(error, "share.err_nothing_recorded",
                    "Nothing recorded yet - play something first, then share.");
    }

    SharedSong shared{.kind = SharedSongKind::Take, .seconds = float(track.GetChapterDuration(0))};
    for (const Recording::PerformanceNote& note : track.Notes) {
        const int octave = HarmonicaInputId::OctaveOf(note.InputId);
        const int hole = HarmonicaInputId::HoleOf(note.InputId);
        const int direction = HarmonicaInputId::DirectionOf(note.InputId);
        // A negative part means that the input id names no playable note. It has to be dropped
        // before MakeNote, whose clamping would turn -1 into 0 and so into a real note. If nothing
        // is left, Finish reports that there is no melody.
        if (std::min({octave, hole, direction}) < 0) continue;
        shared.notes.push_back(
            MakeNote(float(note.Time), float(note.Duration), octave, hole, direction));
    }
    // Without a stored length, the take ends after the note that rings longest, not after the one
    // that starts last. If that note starts at 3.0 and lasts 1.5, the take is 3.0 + 1.5 + 2.5 =
    // 7.0 seconds long.
    if (!(shared.seconds > 0)) {
        for (const SharedNote& note : shared.notes) {
            shared.seconds = std::max(shared.seconds, note.start + note.length);
        }
        shared.seconds += TakeTail;
    }
    return shared;
}

// The last gate of Capture. It encodes the song for real and drops the symbol, since only whether
// one exists matters here.
std::optional<SharedSong> Finish(SharedSong shared, std::string& error) {
    if (!shared.HasNotes()) {
        return Fail(error, "share.err_no_melody",
                    "This song has no melody yet - play something first, then share.");
    }
    std::vector<uint8_t> payload;
    if (BuildQr(shared, payload)) return shared;
    // Tells the two failures apart. BuildQr fills the payload even when no symbol can hold it, so
    // an empty one means that Encode refused the song, which it does for a name of nothing but
    // spaces. Otherwise the code exists and is too long.
    if (payload.empty()) {
        return Fail(error, "share.err_bad_song_data",
                    "Something is wrong with this song data - it cannot be shared.");
    }
    error = TooLongMessage(shared);
    return {};
}

std::string AddedMessage(const SharedSong& shared) {
    if (shared.kind == SharedSongKind::Take) {
        return L::Format("UI", "share.added_take",
                         "Added “{0}” - hit Play to hear how your friend played it.",
                         {L::IsolatedName(shared.name)});
    }
    return L::Format("UI", "share.added_chart",
                     "Added “{0}” - follow the falling notes and play it yourself.",
                     {L::IsolatedName(shared.name)});
}

}  // namespace

std::optional<SharedSong> Capture(const SongDefinition* song, std::string& error) {
    error.clear();
    if (!song) return Fail(error, "share.err_no_song", "No song selected.");
    if (!song->isCustomize) {
        return Fail(error, "share.err_only_own_songs",
                    "You can only share songs you made yourself.");
    }
    // A chart needs a tempo above 0, because Encode leaves out the notes of a chart without one. A
    // song whose chart fails any of these tests is shared as its take instead.
    const bool hasChart = song->chart && !song->chart->notes.empty() && song->bpm > 0;
    std::optional<SharedSong> shared = hasChart ? CaptureChart(*song) : CaptureTake(*song, error);
    if (!shared) return {};
    // Has to come before Finish, because Encode gives no bytes for a song without a name.
    shared->name = song->displayName.empty() ? "My Song" : song->displayName;
    return Finish(std::move(*shared), error);
}

// Quartile correction can restore about a quarter of the symbol's codewords, but it leaves less
// room for data than the weaker levels. Changing the level therefore also changes which songs
// Finish lets through.
std::optional<QrCode> BuildQr(const SharedSong& shared, std::vector<uint8_t>& payload) {
    payload = SongCode::Encode(shared);
    return QrEncoder::Encode(payload, QrEcc::Quartile);
}

std::string TooLongMessage(const SharedSong& shared) {
    return L::Format("UI", "share.err_song_too_long",
                     "This song is too long ({0} notes) to fit on one share card.",
                     {shared.notes.size()});
}

ImportResult Import(std::span<const uint8_t> payload) {
    std::string error;
    const std::optional<SharedSong> shared = SongCode::TryDecode(payload, error);
    // Naming only the message leaves the status at its default, Failed. The other early exits
    // below do the same.
    if (!shared) return {.message = error};

    GameManager* manager = GameManager::Instance();
    if (!manager) {
        return {.message = L::Get("UI", "share.err_game_not_ready",
                                  "The game is not ready yet - try again in a moment.")};
    }
    // Comes before the check for room, so that a player with a full library still learns that the
    // song is already there, and gets it back.
    if (SongDefinition* present = FindByHash(*manager, SongCode::ContentHash(payload))) {
        return {ImportStatus::Duplicate,
                L::Format("UI", "share.err_already_in_library", "“{0}” is already in your library.",
                          {L::IsolatedName(shared->name)}),
                present};
    }
    if (!manager->CanAddCustomSong()) {
        return {.message = L::Format(
                    "UI", "share.err_library_full",
                    "You can keep up to {0} of your own songs - delete one before importing.",
                    {GameManager::MaxCustomSongs})};
    }
    if (SongDefinition* added = manager->ImportSharedSong(*shared)) {
        return {ImportStatus::Added, AddedMessage(*shared), added};
    }
    return {.message =
                L::Get("UI", "share.err_import_failed", "Import failed - please try again.")};
}

// Compares whole codes, name included, so the same notes under another name are a different song.
// Each song on the way to a match is captured anew, which may load its recording and tries a
// symbol, so the cost grows with the library.
SongDefinition* FindByHash(GameManager& manager, std::string_view hash) {
    for (SongDefinition* song : manager.CustomSongs()) {
        std::string ignored;
        const std::optional<SharedSong> shared = Capture(song, ignored);
        // Songs that cannot be shared are passed over, and the reason is dropped.
        if (shared && SongCode::ContentHash(SongCode::Encode(*shared)) == hash) return song;
    }
    return nullptr;
}

}  // namespace Velmora::Songs::Share::SongShare
