/*
 * Takes the New Song flow as far as a confirmed name and checks that it yields a song without a
 * chart.
 */
#include "game/progress/GameManager.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using HumSwitchedOff = Playthrough;

TEST_F(HumSwitchedOff, ASongIsNamedWithoutTheRecorderOrTheMicrophone) {
    game.StartAsRegular();
    game.Choose("New Song");
    EXPECT_FALSE(game.Shows("Hum Recorder"));
    game.Type("Mine");
    game.Tap("Naming Dialog/Confirm");

    EXPECT_FALSE(Game::GameManager::SelectedSong()->chart);
    EXPECT_EQ(game.device.microphone.timesOpened, 0);
    // Unanswered shows that the player was not even asked for permission.
    EXPECT_EQ(game.device.microphone.permission, Microphone::Permission::Unanswered);
}

}  // namespace
}  // namespace Velmora::Testing
