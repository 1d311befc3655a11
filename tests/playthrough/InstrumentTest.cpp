/*
 * Plays the harmonica by touch with no take running and measures what comes out of the mix. The
 * fixture selects the first song and moves to the close-up; the tests then press holes, record a
 * stretch of sound and compare pitch, onset and level. Holding the breath control or its key
 * switches from blown to drawn notes.
 */
#include "game/core/Events.h"
#include "game/progress/GameManager.h"
#include "game/stage/StageDirector.h"
#include "support/EventLog.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

/// The close-up without a take, so that no piano plays.
class FreePlay : public Playthrough {
protected:
    FreePlay() {
        game.StartAsRegular();
        Game::GameManager& manager = *Game::GameManager::Instance();
        manager.SelectSong(manager.library->At(0));
        Game::StageDirector::Instance()->Focus();
        game.Wait(1.5);
    }

    Vec2 TopOfHole(int number) {
        return game.PointOn(game.Find(fmt::format("Hole {}", number)), {0.5f, 0.9f});
    }
    std::vector<float> Hear(double seconds) {
        return game.Hear([&] { game.Wait(seconds); });
    }
};

TEST_F(FreePlay, EveryHoleSoundsItsPitchAtOnceInBothDirections) {
    // MIDI pitches, blown in the first row and drawn in the second: hole 5 gives 72 blown and 74
    // drawn.
    constexpr int Notes[2][12] = {{55, 60, 64, 67, 72, 76, 79, 84, 88, 91, 96, 100},
                                  {62, 65, 69, 71, 74, 77, 81, 83, 86, 89, 93, 95}};
    for (const bool draw : {false, true}) {
        game.SetKey(Key::Space, draw);
        for (int hole = 1; hole <= 12; ++hole) {
            SCOPED_TRACE(fmt::format("hole {}, draw {}", hole, draw));
            // Queued right before the recording starts, so the onset in the mix is the delay after
            // the press.
            const int finger = game.QueuePress(TopOfHole(hole));
            const auto mix = Hear(0.5);
            EXPECT_NEAR(PitchOf(mix), Notes[draw][hole - 1], 0.05);
            // The press may just have missed a block.
            EXPECT_LT(OnsetOf(mix) + double(SoundBlockFrames) / SampleRate, 0.010);
            game.Release(finger);
            // Lets the released note fade, so that it does not disturb the pitch of the next hole.
            game.Wait(0.8);
        }
    }
}

TEST_F(FreePlay, ThreeFingersMakeThreeNotesWhichTheBreathRestarts) {
    // Has to exist before the first press, or the count below would miss events.
    const EventLog<Core::PerformanceNoteEvent> notes;
    for (const int hole : {5, 6, 7}) game.QueuePress(TopOfHole(hole));
    const auto blown = Hear(0.6);
    game.Press("Breath");
    game.Wait(1);
    const auto drawn = Hear(0.6);

    for (const auto& [blow, draw] : {std::pair(72, 74), {76, 77}, {79, 81}}) {
        EXPECT_GT(LevelOfNote(blown, blow), LevelOfNote(drawn, blow) + 20) << blow;
        EXPECT_GT(LevelOfNote(drawn, draw), LevelOfNote(blown, draw) + 20) << draw;
    }
    EXPECT_LT(PeakOf(blown), 1);
    // The fingers are still down here, so none of the nine events comes from lifting one.
    EXPECT_EQ(notes.size(), 9u);

    // Losing focus must silence the notes even though no finger is lifted.
    game.device.Send(FocusLost{});
    game.Wait(1.5);
    EXPECT_LT(LevelOf(Hear(0.5)), -45) << "nothing but the room";
}

}  // namespace
}  // namespace Velmora::Testing
