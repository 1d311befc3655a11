/*
 * Steers the overview camera with simulated fingers, mouse and wheel, and compares where it ends
 * up with a pose computed from yaw, pitch and zoom. The camera eases towards its goal, so
 * ExpectToSettleAt waits a second first, while ExpectNow checks at once. Orbit and zoom carry over
 * between the gestures of a test, so expected values build on earlier ones. The last two tests add
 * an environment profile, which changes the ranges, and the close-up, which takes the camera away
 * from the controller.
 */
#include <gtest/gtest.h>

#include "engine/scene/Gizmos.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/stage/OverviewCameraController.h"
#include "game/stage/StageDirector.h"
#include "support/Driver.h"

namespace Velmora::Game {
namespace {

const Vec3 Home{0, 2, -8}, Pivot{0, 2, 0};
const Vec2 Open{200, 200};

/// A camera 8 metres from its pivot, and a "Panel" in the middle of the screen.
class OverviewCamera : public testing::Test {
protected:
    OverviewCamera() {
        game.Start();
        {
            // Ends with the block, before the first step, when the director has its rig and anchor
            // and the panel is in place.
            const WakeLater wiring;
            camera = NewObject("Camera");
            camera->SetPosition(Home);
            auto& director = NewObject("Director").Add<StageDirector>();
            director.cameraRig = camera->Add<CameraRig>();
            director.closeupAnchor = NewObject("Close-up");
            camera->Add<OverviewCameraController>();

            SceneObject& canvas = NewObject("Canvas");
            canvas.Add<Canvas>();
            canvas.Add<GraphicRaycaster>();
            AddRect(canvas, "Panel").Object().Add<Image>();
        }
        game.Step();
    }

    void Drag(Vec2 from, Vec2 by) {
        const int finger = game.Press(from);
        game.Move(finger, from + by);
        game.Release(finger);
    }
    void MouseDrag(Vec2 from, Vec2 by) {
        // One step per event, so press, movement and release arrive in separate frames.
        for (const auto& [action, at] : {std::pair(PointerAction::Down, from),
                                         {PointerAction::Move, from + by},
                                         {PointerAction::Up, from + by}}) {
            game.device.Send(PointerInput{.action = action, .position = at});
            game.Step();
        }
    }
    void Scroll(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            game.device.Send(WheelInput{notches > 0 ? 1.0f : -1.0f});
            game.Step();
        }
    }

    void ExpectNow(float yaw, float pitch, float zoom) {
        // Zoom multiplies the 8 metres from the pivot, so below 1 is nearer. A positive pitch
        // raises the camera, and it must look at the pivot from wherever it stands.
        const Vec3 expected = Pivot + FromEuler({pitch, yaw, 0}) * (Home - Pivot) * zoom;
        EXPECT_LT(glm::distance(camera->Position(), expected), 0.002f);
        EXPECT_LT(glm::distance(camera->Forward(), Normalized(Pivot - expected)), 0.002f);
    }
    void ExpectToSettleAt(float yaw, float pitch, float zoom) {
        game.Wait(1);
        ExpectNow(yaw, pitch, zoom);
    }

    Testing::Driver game{Testing::EmptyStage()};
    Ref<SceneObject> camera;
};

TEST_F(OverviewCamera, OrbitsByFingerOrMouseWithinItsLimits) {
    // Six pixels are too few to count as a drag, and they are not added to the next one either.
    Drag(Open, {6, 0});
    ExpectToSettleAt(0, 0, 1);
    // 50 and 20 pixels give 5 and 2 degrees, a tenth of a degree per pixel. The 200 pixels that
    // follow would lead to 25 and 22, which the limits cut to 14 and 8.
    Drag(Open, {50, 20});
    ExpectToSettleAt(5, 2, 1);
    EXPECT_GT(camera->Position().y, Home.y);
    MouseDrag(Open, {200, 200});
    ExpectToSettleAt(14, 8, 1);
    Drag({900, 600}, {-800, -500});
    ExpectToSettleAt(-14, -3, 1);
}

TEST_F(OverviewCamera, LeavesAloneWhatBeginsOnTheInterface) {
    const Vec2 panel = game.PointOn(game.Find("Panel"));
    Drag(panel, {300, 0});
    MouseDrag(panel, {300, 0});
    // This finger stays down on the panel, and while it does, a second one on open ground must not
    // orbit.
    game.Press(panel);
    Drag(Open, {100, 0});
    ExpectToSettleAt(0, 0, 1);
}

TEST_F(OverviewCamera, ZoomsByWheelAndPinchWithoutOrbiting) {
    Scroll(1);
    ExpectToSettleAt(0, 0, 1 / 1.12f);
    // Six notches in all would give 1 / 1.12^6, about 0.51, so the near limit of 0.55 applies.
    Scroll(5);
    ExpectToSettleAt(0, 0, 0.55f);

    game.Press(Open);
    const int finger = game.Press(Open + Vec2(600, 0));
    // Halving the gap from 600 to 300 pixels doubles the distance, from 0.55 to 1.1, and the 300
    // pixels of movement must not turn the camera.
    game.Move(finger, Open + Vec2(300, 0));
    ExpectToSettleAt(0, 0, 1.1f);
    // 1.1 * 1.12^3 is about 1.54, which the far limit cuts to 1.35.
    Scroll(-3);
    ExpectToSettleAt(0, 0, 1.35f);
}

TEST_F(OverviewCamera, SnapsIntoANewEnvironmentsRanges) {
    Drag(Open, {200, -200});
    game.Wait(1);
    auto& profile = NewObject("Profile").Add<EnvironmentCameraProfile>();
    profile.overrideMovement = true;
    profile.maxYaw = 8;
    Core::EventBus::Publish(EnvironmentChangedEvent{});
    // A single step, so the camera has to jump into the new range of 8 degrees instead of easing
    // there from 14.
    game.Step();
    ExpectNow(8, -3, 1);

    // At a pitch of -3 the camera stands at 2 - 8 * sin(3°), about 1.58, so the new floor lifts
    // it. No event is published this time; the profile's value takes effect by itself.
    profile.minCameraHeight = 1.9f;
    game.Step();
    EXPECT_FLOAT_EQ(camera->Position().y, 1.9f);

    Gizmos gizmos;
    profile.DrawGizmos(gizmos);
    Bounds reach{Home, Home};
    for (const auto& line : gizmos.segments) reach.Include(line.from);
    // The drawn outline has to reach as far back as the far zoom limit allows.
    EXPECT_NEAR(reach.min.z, -8 * 1.35f, 0.01f);
}

TEST_F(OverviewCamera, IgnoresGesturesInTheCloseUpAndComesBackToTheExactOverview) {
    Drag(Open, {100, 50});
    Scroll(2);
    StageDirector::Instance()->Focus();
    game.Wait(1);
    Drag(Open, {100, 50});
    // The close-up anchor was never moved from the origin, so the drag had no effect if the camera
    // is exactly there.
    EXPECT_EQ(camera->Position(), Vec3(0));
    StageDirector::Instance()->Back();
    // Scrolling on the way back is ignored as well, and the orbit and zoom from before the
    // close-up are forgotten, so the match with Home is exact.
    Scroll(2);
    game.Wait(1);
    EXPECT_EQ(camera->Position(), Home);
}

}  // namespace
}  // namespace Velmora::Game
