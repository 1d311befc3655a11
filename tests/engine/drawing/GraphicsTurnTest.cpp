#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/drawing/GraphicsTurn.h"

namespace Velmora::Testing {
namespace {

using namespace std::chrono_literals;

// The thread that draws drives its context all the time but where it gives way or waits aside;
// the effects thread drives its own only while it holds the turn. Neither may drive while the
// other does, and the thread that draws may wait aside for the other to finish.
TEST(GraphicsTurn, TheTwoContextsAreNeverDrivenAtOnce) {
    std::atomic<bool> drawing{true};
    std::atomic<bool> developing{false};
    std::atomic<int> clashes{0};
    std::atomic<int> turnsTaken{0};
    constexpr int Turns = 300;

    std::thread effects([&] {
        for (int turn = 0; turn < Turns; ++turn) {
            {
                const GraphicsTurn::Held held;
                developing = true;
                if (drawing) ++clashes;
                std::this_thread::sleep_for(20us);
                if (drawing) ++clashes;
                developing = false;
            }
            ++turnsTaken;
            // As if waiting for the pass just handed over to be filled.
            std::this_thread::sleep_for(turn % 3 == 0 ? 0us : 30us);
        }
    });

    const auto drive = [&] {
        if (developing) ++clashes;
        std::this_thread::sleep_for(10us);
        if (developing) ++clashes;
    };
    constexpr int MostDraws = 3000;
    int draws = 0;
    for (; draws < MostDraws && turnsTaken < Turns / 2; ++draws) {
        drive();
        drawing = false;
        GraphicsTurn::GiveWay();
        drawing = true;
    }
    {
        drawing = false;
        const GraphicsTurn::Aside aside;
        effects.join();
    }
    drawing = true;
    drive();

    EXPECT_EQ(clashes, 0);
    EXPECT_LT(draws, MostDraws) << "the effects thread was kept waiting while the other drew";
    EXPECT_EQ(turnsTaken, Turns);
    // With nobody asking, giving way costs nothing and leaves the turn where it is.
    GraphicsTurn::GiveWay();
}

}  // namespace
}  // namespace Velmora::Testing
