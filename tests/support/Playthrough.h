#pragma once

#include <gmock/gmock.h>

#include "support/GameDriver.h"

namespace Velmora::Testing {

/// The whole game, not yet started. An error left in the log fails the test.
class Playthrough : public testing::Test {
protected:
    void TearDown() override {
        game.Quit();
        EXPECT_THAT(game.log.Failures(), testing::IsEmpty());
    }

    GameDriver game;
};

}  // namespace Velmora::Testing
