/*
 * Runs the performers inside the whole game instead of a bare world, to show that a touch on the
 * screen reaches them and that the camera frames them. Each test starts in a take of a song, one
 * second after Record was tapped.
 */
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/performers/NoteFloatEmitter.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Instruments::Harmonica;

class PerformersInTheGame : public Playthrough {
protected:
    void SetUp() override {
        game.StartAsRegular();
        game.Choose("Happy Birthday");
        game.Tap("Record");
        game.Wait(1);
    }
};

TEST_F(PerformersInTheGame, AFingerOnAHoleMovesTheChildABubbleAndTheCatsTail) {
    const HarmonicaRig& rig = *FindFirst<HarmonicaRig>();
    // Read before the touch, because the last check compares against it.
    const Vec3 tailBefore = game.Find("cat/Tail5").Position();
    game.Press("Hole 11");
    game.Wait(0.5);
    // Focus, rig and solvers must all have answered the touch within half a second.
    EXPECT_LT(glm::distance(rig.HoleWorldPosition(11), game.Find("MouthAnchor").Position()),
              0.001f);
    EXPECT_EQ(FindFirst<NoteFloatEmitter>()->BubbleCount(), 1);
    EXPECT_GT(glm::distance(game.Find("cat/Tail5").Position(), tailBefore), 0.02f);
}

TEST_F(PerformersInTheGame, TheCloseUpShowsBothFacesOnTheNarrowestAndWidestScreens) {
    // 960 by 720 is 4:3 and 1680 by 720 is 7:3.
    for (const int width : {960, 1680}) {
        game.device.Resize(width, 720);
        // The camera gets one frame to adapt to the new size before anything is projected.
        game.Step();
        // Leaves out the strips that are not clear: on 720 pixels the faces must lie between 115.2
        // and 648.
        const Rect clear{{0, 720 * 0.16f}, {float(width), 720 * 0.9f}};
        for (const char* name : {"Cowlick", "MouthAnchor", "cat/Head", "cat/LeftEar"}) {
            const Vec2 at = Camera::Main()->WorldToScreen(game.Find(name).Position());
            EXPECT_TRUE(clear.Contains(at)) << name << " at " << at.x << ", " << at.y;
        }
    }
}

}  // namespace
}  // namespace Velmora::Testing
