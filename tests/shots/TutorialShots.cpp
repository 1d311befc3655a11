/*
 * Goes through the tutorial from a fresh start and pictures each page, then opens the help menu
 * and pictures the first page of each lesson there. Both parts share one naming rule, so a page
 * met twice is saved under the same name.
 */
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class TutorialShots : public Playthrough {
protected:
    /// Every page as "tutorial-<page><suffix>", except those that `featured` gives a name.
    void ShootEveryPage(const std::string& suffix,
                        const std::map<std::string, std::string>& featured = {}) {
        const auto shoot = [&] {
            game.Wait(0.4);
            const auto name = featured.find(game.TutorialPage());
            // A featured name is used as it is, without the suffix: with "-zh", "breaths" is saved
            // as "tutorial-zh", while a page "x" would be "tutorial-x-zh".
            game.Shot(name != featured.end() ? name->second
                                             : "tutorial-" + game.TutorialPage() + suffix);
        };
        const auto showing = [&] { return !game.TutorialPage().empty(); };
        game.Restart();
        // `showing` both stops the playing at a page and ends the loop, once the tutorial has
        // played on with no page up.
        for (game.PlayTutorial(showing); showing(); game.PlayTutorial(showing)) {
            shoot();
            game.TurnTutorialPage();
        }
        game.Tap("Help");
        game.Wait(0.4);
        game.Shot("help" + suffix);
        for (const std::string lesson : {"Playing", "Recording", "Your own songs"}) {
            game.Tap("Help Menu/" + lesson);
            shoot();
            game.TurnTutorialPage();
        }
    }
};

TEST_F(TutorialShots, English) {
    ShootEveryPage("", {{"press-record", "tutorial-action"}, {"breaths", "tutorial-lesson"}});
}

TEST_F(TutorialShots, ChineseOnATablet) {
    game.device.language = "zh-CN";
    game.device.Resize(1024, 768);
    ShootEveryPage("-zh", {{"breaths", "tutorial-zh"}});
}

TEST_F(TutorialShots, OnAWidePhone) {
    game.device.Resize(1260, 540);
    ShootEveryPage("-wide");
}

}  // namespace
}  // namespace Velmora::Testing
