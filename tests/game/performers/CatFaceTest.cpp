/*
 * Places bubbles around the cat's head and checks where the head and the eyes turn, and when the
 * lids close. The fixture takes motion and chance out of the emitter and the driver, so that each
 * look has one right direction and a known length. Directions are compared as angles from the head
 * to a point, and eye and lid movements as blend shape weights.
 */
#include "Cast.h"
#include "game/performers/CatFaceDriver.h"

namespace Velmora::Testing {
namespace {

using namespace Instruments::Harmonica;

/// Bubbles stay where they are put, and the cat's head turns at once.
class CatFaceTest : public Cast {
protected:
    CatFaceTest() {
        emitter.harmonicaRig = nullptr;
        // With no rig set, bubbles come out at this object, and moving it decides where the next
        // one appears.
        emitter.emitPoint = source;
        emitter.emitLocalOffset = Vec3(0);
        emitter.emitJitter = emitter.minDiameter = emitter.maxDiameter = 0;
        emitter.jetSpeed = emitter.buoyancy = emitter.windStrength = 0;
        face.maxUpAngle = 35;
        face.headLerp = 0;
        // Equal limits leave nothing to chance: one second for each watch and each daze. The
        // interval of 100 keeps ordinary blinks out of these short tests.
        face.watchMin = face.watchMax = face.dazeMin = face.dazeMax = 1;
        face.blinkIntervalMin = face.blinkIntervalMax = 100;
        // Restarts the driver after the settings are written, so that it does not go on with what
        // it began under the old ones.
        face.SetEnabled(false);
        face.SetEnabled(true);
    }
    /// `offset` is from the cat's head; returns the place in the world.
    Vec3 Bubble(Vec3 offset) {
        source.SetPosition(Cat("Head").Position() + offset);
        // Started and stopped at once, so the bubble is free and stays behind when the source
        // moves on.
        Stop(Play(1));
        return source.Position();
    }
    float DegreesOff(Vec3 point) const {
        const Vec3 wanted = Normalized(point - Cat("Head").Position());
        // The face looks along the negative forward axis. Rounding can lift the dot product just
        // above 1, where acos gives NaN, hence the min.
        return Degrees(std::acos(std::min(glm::dot(-Cat("Head").Forward(), wanted), 1.f)));
    }

    SceneObject& source = NewObject("Source");
    NoteFloatEmitter& emitter = The<NoteFloatEmitter>();
    CatFaceDriver& face = The<CatFaceDriver>();
};

TEST_F(CatFaceTest, PrefersAYoungBubbleToANearOneAndTakesThemInTurn) {
    // Watching is off until all the bubbles are out, so the first choice is made among them all. A
    // watch lasts 1 s: at 0.9 s the cat is still on its first choice, at 1.1 s on its second.
    face.watchBubbles = false;
    const Vec3 old = Bubble({-0.6f, 0, -0.8f});
    Wait(1);
    const Vec3 young = Bubble({0.5f, 0, -1.2f});
    Bubble({0, 0.3f, -0.3f});
    face.watchBubbles = true;
    Wait(0.9);
    EXPECT_LT(DegreesOff(young), 0.1f);
    Wait(0.2);
    EXPECT_LT(DegreesOff(old), 0.1f);
}

TEST_F(CatFaceTest, GivesUpOnABubbleThatRisesTooHigh) {
    // 0.6 up over 1 across is 31 degrees, under the limit of 35; the 0.8 below is 38.7 degrees and
    // over it. The note is held, so the bubble moves with its source.
    source.SetPosition(Cat("Head").Position() + Vec3(1, 0.6f, 0));
    Play(1);
    Step();
    EXPECT_LT(DegreesOff(source.Position()), 0.1f);
    source.SetPosition(Cat("Head").Position() + Vec3(1, 0.8f, 0));
    Step();
    EXPECT_LT(DegreesOff(camera.Position()), 6);
}

TEST_F(CatFaceTest, BlinksAtAPopAndStaresAtTheSpot) {
    face.slowBlinkChance = 1;
    const Vec3 spot = Bubble({-1, 0, -1});
    // Nothing for 2.4 s, lids half shut at 2.7 s, shut at 3.2 s with the head still on the spot,
    // open again at 3.8 s with the head back towards the camera.
    Wait(2.4);
    EXPECT_EQ(Shape(Cat("Face"), "eye_close"), 0);
    Wait(0.3);
    EXPECT_NEAR(Shape(Cat("Face"), "eye_close"), 50, 6);
    Wait(0.5);
    EXPECT_EQ(Shape(Cat("Face"), "eye_close"), 100);
    EXPECT_LT(DegreesOff(spot), 0.1f);
    Wait(0.6);
    EXPECT_EQ(Shape(Cat("Face"), "eye_close"), 0);
    EXPECT_LT(DegreesOff(camera.Position()), 7.3f);
}

TEST_F(CatFaceTest, TheEyesLeadTheHead) {
    face.driveHead = false;
    // The point lies 30 degrees aside and 10 up in the head's own frame. The head may not turn, so
    // the eyes must cover all of it.
    Bubble(Cat("Head").Rotation() * FromEuler({10, 30, 0}) * -Axis::Forward);
    Wait(0.3);
    EXPECT_NEAR(Shape(Cat("Face"), "eye_right"), 80, 0.1f);
    EXPECT_NEAR(Shape(Cat("Face"), "eye_up"), 40, 0.1f);
    EXPECT_EQ(Shape(Cat("Face"), "eye_left"), 0);
}

TEST_F(CatFaceTest, WhileTheChildPlaysItsAttentionVisitsEverything) {
    // One look lasts as long as one wait in the loop, so each pass samples a new look. The 60
    // passes take 30 s, and the longer bubble life keeps the target there throughout.
    face.attentionMin = face.attentionMax = 0.5f;
    emitter.lifeSeconds = 60;
    const Vec3 bubble = Bubble({1, 0, -1});
    const HarmonicaRig& rig = The<HarmonicaRig>();
    Focus();
    int onBubble = 0, onHarmonica = 0, onCamera = 0;
    for (int look = 0; look < 60; ++look) {
        Wait(0.5);
        onBubble += DegreesOff(bubble) < 1;
        onHarmonica += DegreesOff(rig.HoleWorldPosition(rig.HoleIndex())) < 1;
        onCamera += DegreesOff(camera.Position()) < 7.3f;
    }
    EXPECT_GT(std::min({onBubble, onHarmonica, onCamera}), 0);
    // With the three directions apart, a sum of 60 leaves no look that went elsewhere.
    EXPECT_EQ(onBubble + onHarmonica + onCamera, 60);
}

}  // namespace
}  // namespace Velmora::Testing
