/*
 * Feeds pointer and key input to the event system and checks which objects hear of it, and in what
 * order. Two kinds of listener serve: a pad that appends each callback to a string in the fixture,
 * for tests about the sequence of a press, and buttons whose clicks are collected by name, for
 * tests about who is hit. Input can be queued and handled together in one step, or sent and
 * handled at once. Reading through TakeHeard or TakeClicks also empties the record, so each
 * expectation covers only what came after the one before.
 */
#include "engine/ui/UiTest.h"

namespace Velmora::Testing {
namespace {

using namespace testing;

/// Writes down what it hears.
class Pad final : public Component,
                  public IPressHandler,
                  public IClickHandler,
                  public IDragHandler,
                  public IHoverHandler {
public:
    // Has to be set before any event arrives, as the callbacks write through it unchecked.
    // Entering is not written down, only leaving.
    std::string* heard = nullptr;

    void OnPointerDown(const PointerEvent&) override { *heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { *heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { *heard += "click "; }
    void OnBeginDrag(const PointerEvent&) override { *heard += "begin "; }
    void OnDrag(const PointerEvent&) override { *heard += "drag "; }
    void OnEndDrag(const PointerEvent&) override { *heard += "end "; }
    void OnPointerExit(const PointerEvent&) override { *heard += "exit "; }
};

class EventSystemTest : public UiTest {
protected:
    Pad& PutPad(Rect area) {
        Pad& pad = Put<Graphic>(*canvas, "Pad", area).Object().Add<Pad>();
        pad.heard = &heard;
        return pad;
    }
    std::string TakeHeard() { return std::exchange(heard, {}); }

    std::string heard;
};

TEST_F(EventSystemTest, FollowsAPressFromDownToUp) {
    PutPad({{0, 0}, {100, 100}});
    // Press and release are both waiting when the step runs, so neither may swallow the other.
    ui.QueueRelease(ui.QueuePress({50, 50}));
    ui.Step();
    EXPECT_EQ(TakeHeard(), "down up click exit ") << "a tap within one frame";

    const int finger = ui.Press({50, 50});
    // Five pixels are too few to begin a drag, so the pad hears nothing.
    ui.Move(finger, {55, 50});
    EXPECT_EQ(TakeHeard(), "down ");
    // This leaves the pad and begins a drag, which rules out a click on release. The release is
    // told before the end of the drag.
    ui.Move(finger, {200, 50});
    ui.Release(finger);
    EXPECT_EQ(TakeHeard(), "exit begin drag up end ");
}

TEST_F(EventSystemTest, TenFingersHoldTenThings) {
    std::vector<int> fingers;
    for (float x = 0; x < 400; x += 40) {
        PutButton(*canvas, fmt::format("{}", x / 40), {{x, 0}, {x + 40, 40}});
        fingers.push_back(ui.Press({x + 20, 20}));
    }
    // Clicks come in the order of release, not of pressing, and the seven fingers still down yield
    // none.
    for (int i : {9, 0, 4}) ui.Release(fingers[i]);
    EXPECT_THAT(clicks, ElementsAre("9", "0", "4"));
}

TEST_F(EventSystemTest, APressThatIsCutShortIsReleasedOnceAndNeverClicks) {
    const std::pair<const char*, std::function<void(Pad&, int finger)>> mishaps[] = {
        {"disabled", [](Pad& pad, int) { pad.SetEnabled(false); }},
        {"destroyed", [](Pad& pad, int) { pad.Object().Destroy(); }},
        {"hidden and shown",
         [](Pad& pad, int) {
             // Both happen before the next step, when the pad looks untouched again. The press
             // must end all the same.
             pad.Object().SetActive(false);
             pad.Object().SetActive(true);
         }},
        {"focus lost", [&](Pad&, int) { ui.device.Send(FocusLost{}); }},
        {"cancelled",
         [&](Pad&, int finger) {
             // The position is still on the pad, so only the cancelled flag tells this from an
             // ordinary release, which would click.
             ui.device.Send(PointerInput{.id = finger,
                                         .action = PointerAction::Up,
                                         .position = {50, 50},
                                         .cancelled = true});
         }},
        {"event system restarted",
         [](Pad&, int) {
             EventSystem& events = *EventSystem::Current();
             events.SetEnabled(false);
             events.SetEnabled(true);
         }},
    };
    for (const auto& [name, happen] : mishaps) {
        Pad& pad = PutPad({{0, 0}, {100, 100}});
        const int finger = ui.Press({50, 50});
        happen(pad, finger);
        ui.Step();
        // Exactly one release and no click. Where the exit falls depends on the mishap.
        EXPECT_THAT(TakeHeard(), MatchesRegex("down (exit )?up (exit )?")) << name;
        // The real finger goes up only now, and must not bring a second release or a late click.
        ui.Release(finger);
        EXPECT_THAT(TakeHeard(), AnyOf("", "exit ")) << name;
    }
}

TEST_F(EventSystemTest, OnlyTheTopmostThingThatTakesHitsIsPressed) {
    const Rect area{{0, 0}, {100, 100}};
    const auto tapped = [&] {
        ui.Tap({50, 50});
        return TakeClicks();
    };
    Button& under = PutButton(*canvas, "Under", area);
    // The icon lies on top but handles no clicks, so its hit goes to the button above it in the
    // hierarchy.
    Put(under.Object(), "Icon", area);
    EXPECT_THAT(tapped(), ElementsAre("Under"));

    Button& over = PutButton(NewCanvas(0), "Over", area);
    EXPECT_THAT(tapped(), ElementsAre("Over"));
    auto& group = over.Object().Parent()->Add<CanvasGroup>();
    // The button still takes the hit and so shields the one below, but does not click. Only
    // turning off blocksRaycasts lets the tap through.
    group.interactable = false;
    EXPECT_THAT(tapped(), IsEmpty());
    group.blocksRaycasts = false;
    EXPECT_THAT(tapped(), ElementsAre("Under"));

    // The button covers the tapped point, but its mask ends at 10, and what is cut away cannot be
    // hit.
    PutButton(Put<RectMask>(*canvas, "Window", {{0, 0}, {10, 10}}).Object(), "Cut", area);
    EXPECT_THAT(tapped(), ElementsAre("Under"));

    // Invisible, yet it still takes hits.
    Put(NewCanvas(200), "Blocker", area).color = Colors::Clear;
    EXPECT_THAT(tapped(), IsEmpty());
    auto& lift = under.Object().Add<Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 210;
    // The button now belongs to a canvas of its own, which gets its own raycaster to be hit
    // through. Its order of 210 beats the blocker's 200.
    under.Object().Add<GraphicRaycaster>();
    EXPECT_THAT(tapped(), ElementsAre("Under"));

    struct Gate final : Raycaster {
        void Raycast(const PointerEvent&, std::vector<RaycastResult>& results) override {
            results.push_back({.object = Object(), .module = this});
        }
        // The priority of a raycaster counts before the sorting order of a canvas, so the gate
        // wins even over 210. It handles no clicks, so the tap is lost.
        int SortOrderPriority() const override { return 1; }
    };
    NewObject("Gate").Add<Gate>();
    EXPECT_THAT(tapped(), IsEmpty());
}

TEST_F(EventSystemTest, AButtonDipsUnderTheFingerAndMayDestroyItself) {
    const Ref<Button> button = PutButton(*canvas, "Button", {{0, 0}, {100, 100}});
    const Color32 resting = ui.Picture().At(50, 250);
    const int finger = ui.Press("Button");
    EXPECT_LT(ui.Picture().At(50, 250).g, resting.g - 20);
    // Lifted outside the button, the press does not click, which the single click counted at the
    // end confirms. The wait gives the tint time to fade back.
    ui.Move(finger, {300, 200});
    ui.Release(finger);
    ui.Wait(0.2);
    EXPECT_EQ(ui.Picture().At(50, 250), resting);

    // The object goes away while its own click is still being delivered. The Ref then tests false
    // instead of dangling.
    button->onClick.Add(*button, [&] { button->Object().Destroy(); });
    ui.Tap("Button");
    EXPECT_THAT(clicks, SizeIs(1));
    EXPECT_FALSE(button);
}

TEST_F(EventSystemTest, TheKeyboardReachesWhatAFingerCould) {
    PutButton(*canvas, "Right", {{300, 200}, {350, 250}});
    PutButton(*canvas, "Left", {{0, 200}, {50, 250}});
    PutButton(*canvas, "Off", {{150, 200}, {200, 250}}).interactable = false;
    PutButton(*canvas, "Low", {{0, 0}, {50, 50}});
    // Tab starts at the upper left, whatever the order of creation. Right passes over the button
    // that is not interactable, and Tab from the last goes round to the first. Each round must
    // give one click, however long Enter is held.
    for (Key key : {Key::Tab, Key::Right, Key::Down, Key::Tab}) {
        Hit(key);
        Hit(Key::Space);
        ui.SetKey(Key::Enter, true);
        Hit(Key::Enter);  // held, and repeating
    }
    EXPECT_THAT(TakeClicks(), ElementsAre("Left", "Right", "Low", "Left"));

    SceneObject& dialog = Put(NewCanvas(1), "Scrim", {{0, 0}, {400, 300}}).Object();
    PutButton(dialog, "Yes", {{100, 100}, {150, 150}});
    // The first Enter does nothing, as the button selected before is now behind the scrim. Tab
    // then finds only the button in the dialog, and a second Tab stays on it.
    for (Key key : {Key::Enter, Key::Tab, Key::Tab, Key::Enter}) Hit(key);
    EXPECT_THAT(TakeClicks(), ElementsAre("Yes"));

    EventSystem::Current()->sendNavigationEvents = false;
    Hit(Key::Enter);
    EXPECT_THAT(clicks, IsEmpty());
}

}  // namespace
}  // namespace Velmora::Testing
