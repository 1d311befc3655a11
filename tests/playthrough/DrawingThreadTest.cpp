#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "support/GameDriver.h"

namespace Velmora::Testing {
namespace {

/// The classroom, a while after a regular player has started the game.
Bitmap Classroom(bool onItsOwnThread) {
    GameDriver game;
    std::optional<Graphics::DrawingThread> drawing;
    if (onItsOwnThread) drawing.emplace();
    game.StartAsRegular();
    game.Wait(2);
    return game.Picture();
}

TEST(DrawingThread, DrawsWhatIsDrawnInStep) {
    const Bitmap inStep = Classroom(false);
    const Bitmap onItsOwnThread = Classroom(true);
    ASSERT_EQ(inStep.width, onItsOwnThread.width);
    ASSERT_EQ(inStep.height, onItsOwnThread.height);
    EXPECT_TRUE(inStep.pixels == onItsOwnThread.pixels);
}

}  // namespace
}  // namespace Velmora::Testing
