/*
 * Plays notes through the event bus and checks the bubbles that come of them: colour, outline,
 * size, flight, fade and end. Bubbles are looked up in two ways: by the playing id that Play
 * returns, or as the newest mesh renderer in the scene. The second way holds only while nothing
 * else adds a renderer. Tests zero the random settings before they compare positions.
 */
#include "Cast.h"
#include "game/performers/NoteFloatEmitter.h"

namespace Velmora::Testing {
namespace {

using namespace Instruments::Harmonica;
using Core::NoteSource;

class BubblesTest : public Cast {
protected:
    // The last renderer found counts as the newest bubble. Once no bubble is left it is some other
    // part of the scene, which the flight test uses as proof that the object is gone.
    static MeshRenderer& Newest() { return *FindAll<MeshRenderer>().back(); }
    // Integer division: 52 and 53 vertices both give 26.
    static int OutlinePoints() { return int(Newest().mesh->Data().positions.size()) / 2; }
    static Vec3 Size() { return Newest().mesh->GetBounds().Size(); }
    static float Alpha() { return Newest().properties.GetColor("_Color")->a; }
    bool Exists(uint32_t id) const { return emitter.TryGetBubblePosition(id).has_value(); }

    NoteFloatEmitter& emitter = The<NoteFloatEmitter>();
};

TEST_F(BubblesTest, ColourTellsTheHoleAndTheBreath) {
    emitter.saturation = 0.7f;
    // Equal ends leave one possible emission, the factor 2 in the check below.
    emitter.emissionRange = {2, 2};
    for (const auto& [hole, breath, rgb] :
         {std::tuple{1, BreathDirection::Blow, Vec3(1, 0.3f, 0.3f)},
          {12, BreathDirection::Draw, Vec3(1, 0.3f, 0.65f) * 0.82f}}) {
        Play(hole, breath);
        const Color color = Newest().mesh->Data().colors.back();
        EXPECT_LT(glm::distance(Vec3(color.r, color.g, color.b), rgb * 2.f), 1e-3f) << hole;
    }
    // A start whose input id names no hole must add nothing, so the count stays at the two from
    // the loop.
    Core::EventBus::Publish(Core::PerformanceNoteEvent{.InputId = "1:x:0", .PlayingId = 9});
    EXPECT_EQ(emitter.BubbleCount(), 2);
}

TEST_F(BubblesTest, ABubbleSwellsAtItsHoleThenFloatsOffRoundAndFades) {
    emitter.emitJitter = 0;
    emitter.emitLocalOffset = Vec3(0);
    Focus();
    Wait(1);
    const uint32_t note = Play(9);
    EXPECT_EQ(OutlinePoints(), 26);
    Wait(1.5);
    EXPECT_EQ(OutlinePoints(), 56);
    EXPECT_GT(Size().x, Size().y * 1.15f) << "it has a tail";
    EXPECT_FLOAT_EQ(Alpha(), emitter.opacity);
    const Vec3 held = *emitter.TryGetBubblePosition(note);
    // 0.11 is half the 0.22 width expected in flight, so the held bubble sits 0.209 to the side of
    // its hole.
    const Vec3 beside = The<HarmonicaRig>().HoleWorldPosition(9) + Vec3(0.11f * 1.9f, 0, 0);
    EXPECT_LT(glm::distance(held, beside), 0.005f);

    // Without wind and spread the flight has one direction, and its distance can be checked.
    emitter.windStrength = emitter.spreadAngle = 0;
    Stop(note);
    Wait(2.1);
    EXPECT_NEAR(Size().x, 0.22f, 0.005f);
    EXPECT_NEAR(Size().y, 0.22f, 0.005f);
    // About 48% of the opacity is left after 2.1 s, and by 2.55 s the bubble must be gone.
    EXPECT_NEAR(Alpha(), emitter.opacity * 0.16f / 0.33f, 0.01f);
    const Vec3 flown = *emitter.TryGetBubblePosition(note) - held;
    EXPECT_GT(flown.x, 0.3f);
    EXPECT_GT(flown.y, 0.25f);
    Wait(0.45);
    EXPECT_EQ(emitter.BubbleCount(), 0);
    EXPECT_NE(Newest().Object().name, "Bubble");
}

TEST_F(BubblesTest, LongFramesDoNotBlowTheFilmUp) {
    PlayFor(1, 0.3);
    for (int frame = 0; frame < 8; ++frame) {
        // One frame of 0.3 s, not many short ones; eight of them cover 2.4 s of flight.
        world.Step(0.3);
        EXPECT_NEAR(Size().x, 0.135f, 0.05f);
    }
}

TEST_F(BubblesTest, PausingReleasesPlaybackBubblesAndTheRestLetGoInTheEnd) {
    const uint32_t live = Play(2);
    const uint32_t played = Play(3, BreathDirection::Blow, NoteSource::Playback);
    emitter.includePlayback = false;
    EXPECT_FALSE(Exists(Play(4, BreathDirection::Blow, NoteSource::Playback)));
    EXPECT_TRUE(Exists(played));

    Report(Recording::RecordingState::Paused);
    Wait(2.6);
    EXPECT_FALSE(Exists(played));
    Wait(11.7);
    EXPECT_TRUE(Exists(live));
    // By now 14.3 s have passed and the bubble is already on its way out. If this stop restarted
    // the flight, it would still exist 0.3 s later.
    Stop(live);
    Wait(0.3);
    EXPECT_FALSE(Exists(live)) << "a late stop must not start its flight again";
}

TEST_F(BubblesTest, BubblesGoWithTheirObjectAndWithTheEmitter) {
    const uint32_t lost = Play(1);
    Newest().Object().Destroy();
    Play(2);
    const Ref<MeshRenderer> second = Newest();
    Wait(0.1);
    // The bubble's object is already destroyed, so the stop finds nothing to release and must
    // leave the second bubble alone.
    Stop(lost);
    EXPECT_EQ(emitter.BubbleCount(), 1);

    emitter.SetEnabled(false);
    Step();
    EXPECT_EQ(emitter.BubbleCount(), 0);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace Velmora::Testing
