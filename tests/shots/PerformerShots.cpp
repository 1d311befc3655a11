/*
 * Starts the game, moves the camera to the director's close-up pose and saves pictures of the
 * performers at rest and while notes sound. Notes are published straight to the event bus, and the
 * last one is still held when the picture is taken. The fixture keeps that note between calls, so
 * that the next one can stop it first.
 */
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/stage/OverviewCameraController.h"
#include "game/stage/StageDirector.h"
#include "support/Playthrough.h"
#include "support/SmallSong.h"

namespace Velmora::Testing {
namespace {

using namespace Core;

/// Close up, and without the interface.
class PerformerShots : public Playthrough {
protected:
    void SetUp() override {
        game.StartAsRegular();
        game.Wait(4);
    }

    void Shot(std::string_view name) {
        // The canvases stay disabled afterwards, so the shot comes last in its test.
        for (Canvas* canvas : FindAll<Canvas>()) canvas->SetEnabled(false);
        game.Shot(fmt::format("performers-{}", name));
    }
    void Perform() {
        EventBus::Publish(Game::StageFocusStartedEvent{});
        MoveCloser();
    }
    void MoveCloser() {
        auto& director = *Game::StageDirector::Instance();
        FindFirst<Game::OverviewCameraController>()->SetEnabled(false);
        director.cameraRig->Object().SetWorldPose(director.GetCloseupPose());
        game.Wait(1.8);
    }
    void Hold(int column, double seconds, BreathDirection breath = BreathDirection::Blow) {
        if (_note.PlayingId != 0) {
            _note.Phase = NotePhase::Stop;
            EventBus::Publish(_note);
        }
        // The new id is worked out before the old note is replaced, so ids go up by one and the
        // phase returns to its default.
        _note = {.InputId = InputAt(column, breath), .PlayingId = _note.PlayingId + 1};
        EventBus::Publish(_note);
        game.Wait(seconds);
    }

private:
    PerformanceNoteEvent _note;
};

TEST_F(PerformerShots, Idle) {
    MoveCloser();
    Shot("idle");
}

TEST_F(PerformerShots, Low) {
    Perform();
    Hold(0, 0.7);
    Shot("low");
}

TEST_F(PerformerShots, High) {
    Perform();
    Hold(11, 1, BreathDirection::Draw);
    Shot("high");
}

TEST_F(PerformerShots, Bubbles) {
    Perform();
    // Eleven notes of 0.3 s make about 3.3 s of playing, with column 6 still held in the picture.
    for (const int column : {4, 5, 7, 2, 9, 0, 3, 10, 8, 1, 6}) Hold(column, 0.3);
    Shot("bubbles");
}

TEST_F(PerformerShots, Resting) {
    Perform();
    game.Wait(3);
    Shot("resting");
}

}  // namespace
}  // namespace Velmora::Testing
