#include "playthrough/Monkey.h"

#include <fmt/ranges.h>

#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "game/services/SongAssets.h"
#include "music/tracks/ChartTrackBaker.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using Game::GameManager;

constexpr double SpellSeconds = 60;

/// Every song recorded, and the last about to play to its end, which rolls the credits.
void StartAsVeteran(GameDriver& game) {
    game.StartAsRegular();
    GameManager& manager = *GameManager::Instance();
    for (const auto& song : manager.Library()->songs) {
        manager.Progress()->SaveTrack(
            song->id, ChartTrackBaker::BakeTrack(*song, Songs::SongAssets::Layout().get(),
                                                 RecordingServices::IntroOutroSeconds()));
        manager.Progress()->MarkCompleted(song->id);
    }
    manager.SelectSong(manager.Library()->songs.back().get());
    RecordingServices::Session()->PlayAll();
    RecordingServices::Session()->SeekTo(RecordingServices::Clock()->SongLength() - 0.5);
}

/// The seed also decides who plays: a newcomer, a regular or a veteran.
void LetLoose(uint64_t seed, int spells) {
    GameDriver game;
    game.seed = seed;
    game.frameSeconds = 1.0 / 30;
    if (seed % 3 == 0) game.Start();
    if (seed % 3 == 1) game.StartAsRegular();
    if (seed % 3 == 2) StartAsVeteran(game);

    Monkey monkey(game, seed);
    try {
        for (int spell = 1; spell <= spells; ++spell) {
            monkey.Play(SpellSeconds);
            if (spell % 2 == 0 || spell == spells) monkey.GoHome();
        }
    } catch (const std::exception& breach) {
        game.Shot(fmt::format("monkey-{}", seed));
        FAIL() << "Seed " << seed << ": " << breach.what() << "\n" << monkey.Trail();
    }
    fmt::print("Seed {}: {:.0f} s, {} takes, pressed {}\n", seed, monkey.SecondsPlayed(),
               monkey.Takes(), monkey.Presses());
    game.Quit();
    EXPECT_THAT(game.log.Failures(), testing::IsEmpty()) << "Seed " << seed;
}

class MonkeyPlay : public testing::TestWithParam<int> {};

TEST_P(MonkeyPlay, BreaksNothing) {
    LetLoose(GetParam(), 2);
}

INSTANTIATE_TEST_SUITE_P(, MonkeyPlay, testing::Range(0, 3));

/// For `make monkey`: the seed in MONKEY_SEED, for MONKEY_MINUTES of game time or a little more.
TEST(LongMonkeyPlay, DISABLED_BreaksNothing) {
    const auto setting = [](const char* name, int fallback) {
        const char* value = std::getenv(name);
        return value ? std::stoi(value) : fallback;
    };
    LetLoose(setting("MONKEY_SEED", 0), setting("MONKEY_MINUTES", 6));
}

}  // namespace
}  // namespace Velmora::Testing
