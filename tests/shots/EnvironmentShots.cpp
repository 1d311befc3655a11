/*
 * Takes pictures of the environments as overviews, in the middle of a switch and at the camera's
 * limits. Each test starts with a freshly recorded take, and the loops rely on the order in which
 * the switcher goes through the environments.
 */
#include "game/environment/EnvironmentSwitcher.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class EnvironmentShots : public Playthrough {
protected:
    void SetUp() override {
        game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy"])");
        game.Choose("Jasmine Flower");
        game.Tap("Record");
        game.FollowTheChart();
        game.Wait(4);
    }

    // The wait lets the transition finish, so that the next picture does not show it.
    void NextEnvironment() {
        EnvironmentSwitcher::Instance()->Next();
        game.Wait(1.5);
    }
};

TEST_F(EnvironmentShots, Overviews) {
    // The names only label the files and must follow the switcher's order, beginning with the
    // place the game starts in.
    for (const char* name : {"classroom", "rooftop", "grassland"}) {
        game.Shot(fmt::format("overview-{}", name));
        NextEnvironment();
    }
}

TEST_F(EnvironmentShots, SwitchFade) {
    EnvironmentSwitcher::Instance()->Next();
    // Short on purpose, to catch the transition halfway.
    game.Wait(0.25);
    game.Shot("switch-fade");
}

/// As much as can ever be seen: the widest screen, zoomed out and orbited to each limit.
TEST_F(EnvironmentShots, Limits) {
    game.device.Resize(1260, 540);
    for (const char* name : {"classroom", "rooftop", "grassland"}) {
        // Drags from the centre of the screen to opposite corners, far enough to reach the limits
        // on either side.
        for (const auto& [side, to] : {std::pair("left", Vec2(0, 0)), {"right", Vec2(1260, 540)}}) {
            const int finger = game.Press(Vec2(630, 270));
            game.Move(finger, to);
            game.Release(finger);
            for (int notch = 0; notch < 3; ++notch) {
                game.device.Send(WheelInput{-1});
                game.Step();
            }
            game.Wait(2);
            game.Shot(fmt::format("limit-{}-{}", name, side));
        }
        NextEnvironment();
    }
}

}  // namespace
}  // namespace Velmora::Testing
