/*
 * Takes close-up pictures of the instrument while a note is held, in the default look and in
 * Chinese on a tablet-sized screen with the other note style.
 */
#include "game/progress/GameManager.h"
#include "game/services/ChartNoteStyle.h"
#include "game/stage/StageDirector.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class InstrumentShots : public Playthrough {
protected:
    // The finger on the hole is not lifted, so the note still sounds when the picture is taken.
    void PlayInTheCloseUp() {
        game.StartAsRegular();
        Game::GameManager& manager = *Game::GameManager::Instance();
        manager.SelectSong(manager.library->At(0));
        Game::StageDirector::Instance()->Focus();
        game.Wait(1.5);
        game.Press("Hole 5");
        game.Wait(0.6);
    }
};

TEST_F(InstrumentShots, CloseUp) {
    PlayInTheCloseUp();
    game.Shot("closeup");
    // Joins the finger already on the hole, which turns the held note into a draw.
    game.Press("Breath");
    game.Shot("closeup-draw");
}

TEST_F(InstrumentShots, SwappedStyleInChineseOnATablet) {
    // Language and size are set before the game starts, so it comes up with both.
    game.device.language = "zh-CN";
    game.device.Resize(1024, 768);
    PlayInTheCloseUp();
    Score::ChartNoteStyle::Toggle();
    game.Shot("closeup-swapped-zh");
    game.Press("Breath");
    game.Shot("closeup-swapped-draw-zh");
}

}  // namespace
}  // namespace Velmora::Testing
