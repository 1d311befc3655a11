#include "fuzz/Doors.h"

#include <gtest/gtest.h>

using namespace Velmora::Fuzzing;

// A fuzzer whose seeds are turned away at the door finds nothing, and looks as if all were well.
TEST(Doors, AcceptTheirSeedsAndSurviveTheirHalves) {
    for (const Door& door : {TextCode, CardPicture, SavedGame}) {
        for (const std::string& seed : door.seeds()) {
            EXPECT_TRUE(door.enter(seed)) << testing::PrintToString(seed.substr(0, 40));
            door.enter(seed.substr(0, seed.size() / 2));
        }
        EXPECT_FALSE(door.enter(""));
    }
}
