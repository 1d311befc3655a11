/*
 * Follows notes from a press to the last of their sound. Tests act on holes, keys and the breath
 * button, then compare the published note events with what is heard, measured as a level in dB
 * relative to the held note. They cover how notes end: by release, change of breath, time limit,
 * lost focus or hiding the instrument. The last test sends playback events instead and looks at
 * the holes.
 */
#include "Instrument.h"
#include "support/Listening.h"

namespace Velmora::Testing {
namespace {

using namespace Core;

class Notes : public Instrument {
protected:
    Notes() { Start(); }

    /// How much of a note is left 0.15 s after `end`, in dB.
    float TailAfter(const std::function<void()>& end) {
        const float held = LevelOf(game.Hear([&] { game.Wait(0.2); }));
        end();
        // Waits 0.1 s and listens for another 0.1 s, so the middle of the window lies at 0.15 s.
        game.Wait(0.1);
        return LevelOf(game.Hear([&] { game.Wait(0.1); })) - held;
    }
};

TEST_F(Notes, APressAndItsReleaseAreAnnounced) {
    const EventLog<NotePlayedEvent> played;
    const EventLog<NoteStoppedEvent> stopped;
    harmonica->ToggleBreath();
    game.Tap(OnHole(8));

    ASSERT_EQ(notes->size(), 2u);
    const uint32_t id = notes->front().PlayingId;
    using testing::ElementsAre, testing::FieldsAre;
    // Hole 8 is "1:3:1": counting from 0 it is number 7, which is group 1, place 3 in groups of
    // four, and the last 1 is draw. A press at half height has velocity 0.6; the stop carries 1
    // whatever the press was. Both share one playing id.
    EXPECT_THAT(*notes, ElementsAre(FieldsAre("Play_Harmonica_B5", "1:3:1", id, NotePhase::Start,
                                              NoteSource::Live, testing::FloatNear(0.6f, 0.01f)),
                                    FieldsAre("Play_Harmonica_B5", "1:3:1", id, NotePhase::Stop,
                                              NoteSource::Live, 1)));
    ASSERT_EQ(played.size() + stopped.size(), 2u);
    EXPECT_THAT(played[0], FieldsAre(Pitch::B5, 3, BreathDirection::Draw, id));
    EXPECT_THAT(stopped[0], FieldsAre(Pitch::B5, id));
}

TEST_F(Notes, ANoteThatCannotSoundIsNotAnnounced) {
    // A copy, so that the layout other holders may share keeps its prefix.
    auto silent = std::make_shared<HarmonicaLayoutSO>(*harmonica->layout);
    silent->eventPrefix = "Play_Kazoo_";
    harmonica->layout = silent;
    game.Press(OnHole(1));
    // A press that gives no sound must not swell or light its hole either.
    EXPECT_EQ(SwellOf(1), 1);
    EXPECT_EQ(game.Find("Hole 1").Get<HarmonicaHole>()->lit->color.a, 0);

    Audio::AudioManager::Instance()->Object().Destroy();
    game.Tap(OnHole(2));
    EXPECT_EQ(Played(), "");
}

TEST_F(Notes, OnlyChangesOfTheSpaceKeyOrTheButtonTurnTheBreath) {
    const EventLog<BreathModeChangedEvent> changes;
    game.SetKey(Key::Space, true);
    EXPECT_TRUE(game.Shows("Breath/Draw") && game.Shows("D_HoleLabel3"));
    EXPECT_FALSE(game.Shows("Breath/Blow") || game.Shows("B_HoleLabel3"));

    game.Tap("Breath");
    // Space is still held. It acts when it changes, not while it is down, so these frames must not
    // turn the breath back to draw.
    game.Step(5);
    EXPECT_EQ(harmonica->CurrentBreath(), BreathDirection::Blow);
    EXPECT_TRUE(game.Shows("Breath/Blow") && game.Shows("B_HoleLabel3"));
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Notes, TheSpaceKeyAndAPressInOneFrameSoundOnlyTheNoteMeant) {
    // Queued without running a frame, so the press and the key arrive together. The breath has to
    // turn first, or C5 would sound before D5.
    game.QueuePress(OnHole(5));
    game.SetKey(Key::Space, true);
    EXPECT_EQ(Played(), "+D5");
}

TEST_F(Notes, TheTenSecondCapCountsFromTheLastChangeOfBreath) {
    const int finger = game.Press(OnHole(5));
    game.Wait(6);
    game.SetKey(Key::Space, true);
    // 15.6 s after the press but 9.6 s after the change of breath, so the note is still sounding.
    game.Wait(9.6);
    EXPECT_EQ(Played(), "+C5-C5+D5");
    // 0.2 s of listening and 0.2 s of waiting bring 9.6 s up to the cap of 10 s, and the fade has
    // begun by the time of the measurement.
    EXPECT_NEAR(TailAfter([&] { game.Wait(0.2); }), -2.5, 2);
    EXPECT_EQ(Played(), "-D5");

    // The finger is still down, but a note that ran into the cap is not started again by a change
    // of breath.
    game.SetKey(Key::Space, false);
    game.Release(finger);
    EXPECT_EQ(Played(), "");
}

TEST_F(Notes, NoNoteOutlivesItsFinger) {
    // Calls the hole directly, so no pointer of the device stands behind the press. The next frame
    // notices that and ends the note.
    game.Find("Hole 5").Get<HarmonicaHole>()->OnPointerDown({.position = OnHole(5)});
    game.Step();
    EXPECT_EQ(Played(), "+C5-C5") << "a release that never arrives";

    const int finger = game.Press(OnHole(6));
    game.Move(finger, {5, 700});
    game.Release(finger);
    EXPECT_EQ(Played(), "+E5-E5") << "a release somewhere else";

    game.Press(OnHole(7));
    // Held when the focus goes. The press is cancelled rather than completed, so the breath stays
    // on blow.
    game.Press("Breath");
    // Clears the start of A5, which leaves the stop alone to be checked.
    Played();
    game.device.Send(FocusLost{});
    game.Wait(1.5);
    EXPECT_EQ(Played(), "-A5") << "lost focus";
    EXPECT_EQ(harmonica->CurrentBreath(), BreathDirection::Blow);
    EXPECT_LT(PeakOf(game.Hear([&] { game.Step(); })), 1e-4);
}

TEST_F(Notes, AReleaseFadesButPuttingTheInstrumentAwayCuts) {
    const int finger = game.Press(OnHole(5));
    game.Wait(1);
    // About 6 dB down after 0.15 s is a fade; hiding the instrument below must be more than 15 dB
    // down in the same time.
    EXPECT_NEAR(TailAfter([&] { game.Release(finger); }), -6, 3);

    game.Press(OnHole(5));
    game.Wait(1);
    EXPECT_LT(TailAfter([&] { game.Find("Instrument").SetActive(false); }), -15);
    EXPECT_EQ(Played(), "+C5-C5+C5-C5");
}

TEST_F(Notes, AHoleSwellsAndLightsForItsOwnNotesAndThoseOfAPlayback) {
    const auto playBack = [](const char* inputId, NotePhase phase, float velocity) {
        EventBus::Publish(
            PerformanceNoteEvent{"", inputId, 1, phase, NoteSource::Playback, velocity});
    };
    const auto lightOf = [&](int number) {
        return game.Find(fmt::format("Hole {}", number)).Get<HarmonicaHole>()->lit->color.a;
    };
    const float fullSwell = game.Find("Hole 1").Get<HarmonicaHole>()->activeScale;
    playBack("1:2:0", NotePhase::Start, 0.5f);
    // A velocity of 0 counts as full: hole 12 swells and lights completely.
    playBack("2:3:1", NotePhase::Start, 0);
    // Malformed. Reading the "x" as 0 would light hole 1, which is checked below.
    playBack("x:0:0", NotePhase::Start, 1);
    EXPECT_FLOAT_EQ(SwellOf(7), (1 + fullSwell) / 2);
    EXPECT_FLOAT_EQ(SwellOf(12), fullSwell);
    EXPECT_EQ(SwellOf(1), 1);
    // The light starts at 0.6 and grows with velocity: 0.6 + 0.4 × 0.5 = 0.8.
    EXPECT_FLOAT_EQ(lightOf(7), 0.8f);
    EXPECT_FLOAT_EQ(lightOf(12), 1);
    EXPECT_EQ(lightOf(1), 0);
    // The breath differs from that of the start, "1:2:0", yet the stop still ends the hole's swell
    // and light.
    playBack("1:2:1", NotePhase::Stop, 1);
    EXPECT_EQ(SwellOf(7), 1);
    EXPECT_EQ(lightOf(7), 0);

    const int finger = game.Press(OnHole(3));
    EXPECT_GE(lightOf(3), 0.6f);
    game.Release(finger);
    EXPECT_EQ(lightOf(3), 0);
}

}  // namespace
}  // namespace Velmora::Testing
