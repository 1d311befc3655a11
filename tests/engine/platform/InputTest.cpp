/*
 * Feeds Input one frame of events at a time through BeginFrame, then checks the pointers, keys and
 * events it reports for that frame.
 */
#include "engine/platform/Input.h"

#include "support/BareWorld.h"

namespace Velmora {
namespace {

using Hands = Testing::BareWorld;

PointerInput Finger(int id, PointerAction action, Vec2 position = Vec2(0)) {
    return {.id = id, .action = action, .position = position};
}

int CountOf(PointerAction action) {
    return int(std::ranges::count_if(Input::Events(), [&](const InputEvent& event) {
        const auto* pointer = std::get_if<PointerInput>(&event);
        return pointer && pointer->action == action;
    }));
}

TEST_F(Hands, ATapWithinOneFrameIsNotLostAndIsNoMousePress) {
    Input::BeginFrame({Finger(4, PointerAction::Down), Finger(4, PointerAction::Up, {3, 4})});
    ASSERT_EQ(Input::Touches().size(), 1u);
    const Pointer touch = Input::Touches()[0];
    EXPECT_TRUE(touch.pressedThisFrame && touch.releasedThisFrame && !touch.pressed);
    // The finger went down at (0, 0) and up at (3, 4), so the whole way counts although both fell
    // in one frame.
    EXPECT_EQ(touch.delta, Vec2(3, 4));
    EXPECT_FALSE(Input::Mouse().pressedThisFrame);
    Input::BeginFrame({});
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(Hands, LosingFocusOrPausingReleasesEverythingExactlyOnce) {
    for (const InputEvent& loss : {InputEvent(FocusLost{}), InputEvent(PauseInput{true})}) {
        std::vector<InputEvent> presses{KeyInput{Key::Space, true}};
        for (int id = MousePointer; id < 12; ++id)
            presses.push_back(Finger(id, PointerAction::Down));
        Input::BeginFrame(presses);
        // The one above MaxTouches is the mouse, which is pressed along with the fingers.
        EXPECT_EQ(CountOf(PointerAction::Down), Input::MaxTouches + 1);

        // The loss has already let go of finger 0 when its own Up arrives, so that Up must not be
        // reported as a second release.
        Input::BeginFrame({loss, Finger(0, PointerAction::Up)});
        EXPECT_EQ(CountOf(PointerAction::Up), Input::MaxTouches + 1);
        EXPECT_FALSE(Input::AnyPointerPressed());
        EXPECT_FALSE(Input::IsDown(Key::Space));
    }
}

}  // namespace
}  // namespace Velmora
