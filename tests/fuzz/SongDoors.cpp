/*
 * Feeds outside bytes to the game as a shared text code and as a saved game. Both doors build a
 * throwaway run of the game's bookkeeping, put every resulting song to use, and throw if a promise
 * is broken. Input that is merely bad is turned away with false. The seeds come from the game's
 * own encoder and save, so they match the formats that the doors read.
 */
#include "engine/platform/Preferences.h"
#include "fuzz/Doors.h"
#include "game/progress/GameManager.h"
#include "game/progress/PreferenceProgressStore.h"
#include "game/services/ILayoutSource.h"
#include "game/share/SongShareFlow.h"
#include "game/songcode/SongCode.h"
#include "music/tracks/PianoPart.h"
#include "music/tracks/PlaybackPlan.h"
#include "support/FakeDevice.h"
#include "support/LogCapture.h"
#include "support/SharedSongs.h"

namespace Velmora::Fuzzing {
namespace {

using namespace Game;
using namespace Songs::Share;
using namespace Testing;

// Throws rather than returning false, since false means that the input was refused, not that the
// game went wrong.
void Require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(promise);
}

struct PlainHarmonica final : Component, Instruments::Harmonica::ILayoutSource {
    const HarmonicaLayoutSO layout = HarmonicaLayoutSO::Default();
    const HarmonicaLayoutSO* Layout() const override { return &layout; }
};

/// One run of the game's bookkeeping, without a stage.
class Run {
public:
    explicit Run(std::string_view save = {}) {
        Device::Install(_device);
        NewObject("Harmonica").Add<PlainHarmonica>();
        // The save has to be stored before the manager is added, because that is the only way it
        // reaches the manager.
        Preferences::SetString(PreferenceProgressStore::SaveKey, std::string(save));
        NewObject("Game Manager").Add<GameManager>();
    }

    /// Does with every song what choosing, hearing and sharing it would.
    void UseEverySong() const {
        GameManager& manager = *GameManager::Instance();
        for (Songs::SongDefinition* song : manager.AllSongs()) {
            manager.SelectSong(song);
            Recording::InstrumentTrack track;
            manager.Progress()->LoadTrack(song->id, track);
            const std::vector<float> spans = song->SegmentSeconds();
            const auto plan =
                Recording::PlaybackPlan::Make(track, {spans.begin(), spans.end()}, song, 1);
            // The result is dropped: the part only has to be worked out without throwing.
            Audio::PianoPart::Improvise(*song, plan.notes, {});

            std::string error;
            // A song that cannot be captured is passed over; one that can is encoded, and decoding
            // it must not throw.
            if (const auto shared = SongShare::Capture(song, error)) {
                SongCode::TryDecode(SongCode::Encode(*shared), error);
            }
        }
        const std::string save = Preferences::GetString(PreferenceProgressStore::SaveKey);
        // With no songs the loop did nothing, so the stored text may still be unreadable input.
        // One song is enough to require a save that parses.
        Require(manager.AllSongs().empty() || SaveData::FromJson(save), "the save stays readable");
        Require(_log.Failures().empty(), "nothing fails");
    }

private:
    // Members are destroyed in reverse, so the world goes first, while the device and the log it
    // may use still exist.
    LogCapture _log;
    FakeDevice _device;
    World _world;
};

/// The input is tried as the clipboard's text, and then as a song code that lacks only its CRC.
bool EnterTextCode(std::string_view input) {
    // The answer is ignored, as arbitrary text only has to be survived.
    SongShare::FromText(input);

    std::vector<uint8_t> payload(input.begin(), input.end());
    const uint16_t crc = SongCode::Crc16(payload);
    // The high byte goes first: a CRC of 0x12AB is appended as 0x12, 0xAB.
    payload.insert(payload.end(), {uint8_t(crc >> 8), uint8_t(crc)});
    Require(SongShare::FromText(SongShare::ToText(payload)) == payload, "text keeps the bytes");
    // Starting a run costs far more than decoding, and most inputs do not decode.
    if (std::string error; !SongCode::TryDecode(payload, error)) return false;

    const Run run;
    const bool added = SongShare::Import(payload).status == SongShare::ImportStatus::Added;
    // `added` counts as 1 or 0, and the run began without a save, so a refused import must leave
    // no song behind.
    Require(GameManager::Instance()->CustomSongs().size() == added, "only success adds a song");
    run.UseEverySong();
    return added;
}

std::vector<std::string> TextCodeSeeds() {
    std::vector<std::string> seeds;
    for (const SharedSong& song : {SharedChart("Hi", 2), SharedTake("小星星", 12)}) {
        const std::vector<uint8_t> payload = SongCode::Encode(song);
        // The last two bytes are the CRC, which EnterTextCode adds again.
        seeds.emplace_back(payload.begin(), payload.end() - 2);
        // What follows the last note is ignored, so this one is good both ways.
        seeds.push_back(seeds.back() + TextCodeOf(song));
    }
    return seeds;
}

bool EnterSavedGame(std::string_view input) {
    const Run run(input);
    run.UseEverySong();
    // Taken before the new song is created, which would otherwise make every input look accepted.
    const bool hadSongs = !GameManager::Instance()->CustomSongs().empty();
    GameManager::Instance()->DeleteCustomSong(GameManager::SelectedSong());
    GameManager::Instance()->CreateCustomSong("New");
    return hadSongs;
}

std::vector<std::string> SavedGameSeeds() {
    // The run must stay alive until the save is read back, since it holds the device and the
    // manager.
    const Run run;
    SongShare::Import(SongCode::Encode(SharedChart("A", 2)));
    SongShare::Import(SongCode::Encode(SharedTake("B", 3)));
    GameManager::SavedGame()->MarkCompleted("custom_1");
    return {Preferences::GetString(PreferenceProgressStore::SaveKey)};
}

}  // namespace

// The `extern` declarations in the header give these constants external linkage, which a
// namespace-scope `const` lacks by default.
const Door TextCode{EnterTextCode, TextCodeSeeds};
const Door SavedGame{EnterSavedGame, SavedGameSeeds};

}  // namespace Velmora::Fuzzing
