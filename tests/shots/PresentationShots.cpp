/*
 * Pictures the screens that come and go by themselves: the logo and title at the start, the
 * credits after the last song, and the notice of a completed song. Each test brings the game to
 * the right moment, then waits for an object to show before saving the picture.
 */
#include "game/core/Events.h"
#include "support/FinishedGame.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class PresentationShots : public Playthrough {
protected:
    /// Once it has had time to fade in.
    void ShotOf(std::string_view object, std::string_view name) {
        // An object counts as showing as soon as its alpha is above zero, so the wait after this
        // one lets the fade finish.
        game.WaitUntil([&] { return game.Shows(object); }, 60);
        game.Wait(1.2);
        game.Shot(name);
    }
};

TEST_F(PresentationShots, Opening) {
    game.Start();
    ShotOf("Company Logo Overlay", "logo");
    ShotOf("Title Card", "title");
}

TEST_F(PresentationShots, TitleFadingInOnATablet) {
    game.device.Resize(1024, 768);
    game.Start();
    game.WaitUntil([&] { return game.Shows("Title Card"); }, 60);
    // Half of what `ShotOf` waits, to catch the title partway through its fade.
    game.Wait(0.6);
    game.Shot("title-fading-tablet");
}

TEST_F(PresentationShots, TheEnd) {
    for (const std::string suffix : {"", "-zh"}) {
        // Set before the game starts again; the first pass keeps the device's own language.
        if (!suffix.empty()) game.device.language = "zh-CN";
        game.StartAsRegular(FinishedGame);
        game.Choose("Auld Lang Syne");
        game.Tap("Play");
        ShotOf("Song Title", "song-title" + suffix);
        ShotOf("Credits thanks", "credits-thanks" + suffix);
        ShotOf("Credits tunes", "credits" + suffix);
        ShotOf("Credits libraries", "credits-libraries" + suffix);
    }
}

TEST_F(PresentationShots, Complete) {
    game.StartAsRegular();
    game.Choose("Happy Birthday");
    Core::EventBus::Publish(Core::SongCompletedEvent{"happy_birthday", "Happy Birthday",
                                                     "Twinkle, Twinkle, Little Star"});
    ShotOf("Song Complete", "complete");
}

}  // namespace
}  // namespace Velmora::Testing
