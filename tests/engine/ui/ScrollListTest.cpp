/*
 * Drives a scroll list with a simulated finger, wheel and keys, and checks the offset it settles
 * at. Each test gets a fresh list from the fixture. Twenty rows of 50 in a view of 300 make 1000 -
 * 300 = 700 the furthest offset.
 */
#include "engine/ui/ScrollList.h"

#include "engine/ui/UiTest.h"

namespace Velmora::Testing {
namespace {

using namespace testing;

/// Twenty rows of 50, of which six show.
class ScrollListTest : public UiTest {
protected:
    ScrollListTest() {
        SceneObject& view = Put(*canvas, "View", {{0, 0}, {400, 300}}).Object();
        view.Add<RectMask>();
        UiRect& content = AddRect(view, "Rows").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
        content.SetSizeDelta(Vec2(0)).Object().Add<VerticalLayout>();
        for (int i = 0; i < 20; ++i) PutButton(content.Object(), std::to_string(i), {{}, {9, 50}});
        list = view.Add<ScrollList>();
        list->content = content;
    }

    /// Leaves the finger down.
    int Drag(float from, float to) {
        const int finger = ui.Press({200, from});
        for (int i = 1; i <= 10; ++i) ui.Move(finger, {200, Lerp(from, to, float(i) / 10)});
        return finger;
    }

    Ref<ScrollList> list;
};

TEST_F(ScrollListTest, FollowsTheFingerWithoutClicking) {
    const int finger = Drag(25, 225);
    // Holding still before the release keeps the drag from turning into a flick, so the offset
    // stays at 200.
    ui.Wait(0.4);
    ui.Release(finger);
    ui.Wait(1);
    EXPECT_NEAR(list->Offset(), 200, 1);
    // 25 below the top edge at offset 200 is 225 into the rows, within row 4 (200 to 250).
    ui.Tap({200, 275});
    EXPECT_THAT(clicks, ElementsAre("4"));
}

TEST_F(ScrollListTest, CoastsAfterAFlickUntilItIsCaught) {
    ui.Release(Drag(25, 175));
    ui.Wait(0.2);
    ui.Press({200, 150});
    const float caught = list->Offset();
    EXPECT_GT(caught, 250);
    ui.Wait(0.2);
    EXPECT_EQ(list->Offset(), caught);
}

TEST_F(ScrollListTest, SpringsBackFromBothEnds) {
    const int finger = Drag(290, 10);
    // The finger travels 280, but past the end the list gives way by less than half of that.
    EXPECT_THAT(list->Offset(), AllOf(Lt(-20), Gt(-120)));
    ui.Release(finger);
    ui.Wait(1.5);
    EXPECT_EQ(list->Offset(), 0);

    list->ScrollTo(400);
    // 400 + 280 = 680 falls short of the end, so coasting has to cover the rest.
    ui.Release(Drag(10, 290));
    ui.Wait(2);
    EXPECT_EQ(list->Offset(), 700);
}

TEST_F(ScrollListTest, TheWheelAndTheKeyboardScrollToo) {
    ui.device.Send(PointerInput{.position = {200, 150}});
    // Two notches move 220, or 110 each; fifty the other way stop at 0.
    for (const auto& [notches, offset] : {std::pair(-2.0f, 220), {50.0f, 0}}) {
        ui.device.Send(WheelInput{notches});
        ui.Step();
        EXPECT_EQ(list->Offset(), offset);
    }
    // The first press selects row 0, so nine reach row 8, whose lower edge at 450 needs an offset
    // of 450 - 300 = 150.
    for (int i = 0; i < 9; ++i) Hit(Key::Down);
    Hit(Key::Enter);
    EXPECT_THAT(clicks, ElementsAre("8"));
    EXPECT_NEAR(list->Offset(), 150, 0.01);
}

}  // namespace
}  // namespace Velmora::Testing
