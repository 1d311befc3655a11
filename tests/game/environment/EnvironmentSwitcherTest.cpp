/*
 * Drives an environment switcher through start-up and switches in a bare world, one 0.05 s frame
 * at a time. Three registered scenes stand for the environments; building one adds its name to a
 * list, and each change event adds to another, so a test can tell what was made from what was
 * shown. The overlay's alpha, the frozen camera flag and the colour of the current light tell how
 * far a switch has come. Most tests settle first, so that the warm-up is over before they ask for
 * a change.
 */
#include "game/environment/EnvironmentSwitcher.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Canvas.h"
#include "game/environment/EnvironmentChangedEvent.h"
#include "support/BareWorld.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EnvironmentSwitching : public Testing::BareWorld {
protected:
    EnvironmentSwitching() {
        for (const std::string name : {"A", "B", "C"}) {
            // The name is copied into the callback, because the loop variable is gone by the time
            // a scene is built.
            world.RegisterScene(name, [this, name](Scene& scene) {
                built.push_back(name);
                // B alone carries a camera profile, so an announcement shows whether the profile
                // came along with its scene.
                if (name == "B") scene.AddRoot("Lens").Add<EnvironmentCameraProfile>();
                scene.AddRoot("Sun").Add<Light>().color = SunOf(name);
            });
        }
        // Subscribed before the switcher exists, so its first announcement is recorded too.
        Core::EventBus::Subscribe(this, &EnvironmentSwitching::OnChanged);
        switcher = NewObject("Switcher").Add<EnvironmentSwitcher>();
        switcher->environmentScenes = {"A", "B", "C"};
    }

    void OnChanged(const EnvironmentChangedEvent& e) {
        // Checked while the event is being delivered: the new scene and its profile must already
        // be the active ones when listeners hear of the change.
        EXPECT_EQ(e.Scene, &world.ActiveScene());
        EXPECT_EQ(e.Profile, EnvironmentCameraProfile::Active());
        announced.push_back(e.Scene->Name() + (e.Profile ? " with profile" : ""));
    }

    // A is red, B green and C blue, so one colour tells which environment lights the world.
    static Color SunOf(std::string_view name) {
        return {name == "A" ? 1.0f : 0.0f, name == "B" ? 1.0f : 0.0f, name == "C" ? 1.0f : 0.0f, 1};
    }
    /// The colour of the light that counts.
    static Color Sun() {
        const Light* sun = Light::Current();
        return sun ? sun->color : Colors::Clear;
    }

    void Frame() { world.Step(0.05); }
    // 30 frames of 0.05 s are 1.5 s, enough for the warm-up or for a whole switch with the default
    // wait.
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }
    /// -1 while the overlay is put away.
    float Cover() const {
        const auto* group = switcher->Object().GetInChildren<CanvasGroup>();
        // An alpha lies between 0 and 1, so -1 cannot be mistaken for a transparent overlay that
        // is still there.
        return group ? group->alpha : -1;
    }

    Ref<EnvironmentSwitcher> switcher;
    std::vector<std::string> built, announced;
};

TEST_F(EnvironmentSwitching, WarmsUpTheOthersUnderCoverThenShowsTheStoredChoice) {
    // Too high for three scenes. It is clamped to the last index, 2, which is C; wrapping would
    // give 7 % 3 = 1, which is B.
    Preferences::SetInt("EnvironmentIndex", 7);
    Frame();
    EXPECT_EQ(Cover(), 1);
    EXPECT_TRUE(switcher->IsSwitching());
    EXPECT_TRUE(EnvironmentSwitcher::CameraFrozen());
    // Asked for during the warm-up, so it is dropped: A is never announced below.
    switcher->Switch(0);

    Settle();
    // The chosen scene is built last, after the two that are only warmed up and are gone again by
    // the end.
    EXPECT_THAT(built, ElementsAre("A", "B", "C"));
    EXPECT_THAT(announced, ElementsAre("C"));
    EXPECT_FALSE(world.FindScene("A") || world.FindScene("B"));
    EXPECT_EQ(Cover(), -1);
    EXPECT_FALSE(switcher->IsSwitching() || EnvironmentSwitcher::CameraFrozen());
    EXPECT_EQ(log.Count("预热 2 个环境场景"), 1);
}

TEST_F(EnvironmentSwitching, AdoptsAnEnvironmentThatIsAlreadyOpen) {
    world.LoadScene("B");
    Frame();
    // One frame is enough, as the open scene is announced before the other two are warmed up.
    EXPECT_THAT(announced, ElementsAre("B with profile"));
    EXPECT_EQ(log.Count("环境 B 就绪,相机档案:Lens(手势范围覆盖=False,对焦覆盖=False)"), 1);
    Settle();
    // B appears once, from the load above: adopting it does not build it again.
    EXPECT_THAT(built, ElementsAre("B", "A", "C"));
    EXPECT_EQ(switcher->CurrentIndex(), 1);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(EnvironmentSwitching, WithoutRememberingItNeitherReadsNorStoresTheChoice) {
    Preferences::SetInt("EnvironmentIndex", 1);
    switcher->rememberChoice = false;
    Settle();
    switcher->Previous();
    Settle();
    switcher->Next();
    Settle();
    // The stored 1 would have started at B. Without it the start is index 0, then Previous wraps
    // from 0 to 2 and Next wraps from 2 to 0.
    EXPECT_THAT(announced, ElementsAre("A", "C", "A"));
    EXPECT_EQ(Preferences::GetInt("EnvironmentIndex"), 1);
}

TEST_F(EnvironmentSwitching, SwapsOnceBehindTheDipAndFreesTheCameraForTheFadeBack) {
    Settle();
    switcher->Next();
    // The second request comes while the first is under way and is dropped; otherwise C would
    // follow B in the announcements.
    switcher->Next();
    // The cover rises by 1/7 a frame, so 7 × 0.05 = 0.35 s to full. The body runs before the frame
    // is stepped, so the first check sees 0, and the old scene stays until the cover is complete.
    for (int frame = 0; frame < 7; ++frame, Frame()) {
        EXPECT_NEAR(Cover(), frame / 7.0f, 1e-4);
        EXPECT_TRUE(EnvironmentSwitcher::CameraFrozen());
        EXPECT_TRUE(world.FindScene("A"));
    }
    while (switcher->CurrentIndex() == 0) Frame();
    EXPECT_EQ(Cover(), 1);
    EXPECT_FALSE(world.FindScene("A"));
    // The camera is free as soon as the new scene is in, while the cover is still full, so it can
    // move during the fade back.
    EXPECT_FALSE(EnvironmentSwitcher::CameraFrozen());
    Frame();
    // The way back takes 0.1 a frame, 0.5 s in all, and still counts as switching.
    EXPECT_NEAR(Cover(), 0.9f, 1e-4);
    EXPECT_TRUE(switcher->IsSwitching());

    Settle();
    EXPECT_THAT(announced, ElementsAre("A", "B with profile"));
    EXPECT_EQ(Cover(), -1);
    EXPECT_EQ(Preferences::GetInt("EnvironmentIndex"), 1);
}

TEST_F(EnvironmentSwitching, MakesTheNextOnlyOnceAPictureHandedAfterTheOldWentIsDone) {
    device.Resize(64, 64);
    Graphics::DrawingThread drawing;
    // Puts the time limit out of reach, so that a finished picture is what ends the wait.
    switcher->letGoSeconds = 60;
    Settle();
    switcher->Next();
    while (world.FindScene("A")) Frame();

    // A picture that holds the drawing thread, handed over before the frame in which the switcher
    // begins to wait: what it does is not enough.
    std::promise<void> release;
    // A shared future can be copied, and so can the closure that holds it. The drawing thread
    // stays blocked here until the promise is kept.
    Graphics::Enqueue([held = release.get_future().share()] { held.wait(); });
    Graphics::RenderFrame();
    Graphics::EndFrame();
    const auto underTheDip = [&] {
        EXPECT_THAT(built, ElementsAre("B", "C", "A"));
        EXPECT_FALSE(world.FindScene("B"));
        EXPECT_EQ(Cover(), 1);
        EXPECT_TRUE(EnvironmentSwitcher::CameraFrozen());
        // The kept performers are lit as they were.
        EXPECT_EQ(Sun(), SunOf("A"));
    };
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        underTheDip();
    }
    // Done with, that one is not enough.
    release.set_value();
    while (!Graphics::PictureDoneSince(Graphics::PicturesHanded() - 1)) std::this_thread::yield();
    // The picture now done was handed over before the wait began, so it cannot show that the old
    // scene is out of use.
    Frame();
    underTheDip();

    // This picture is handed over during the wait. Once it is finished, the next frame may build
    // B.
    Graphics::RenderFrame();
    Graphics::EndFrame();
    Graphics::Finish();
    Frame();
    EXPECT_TRUE(world.FindScene("B"));
    EXPECT_EQ(Sun(), SunOf("B"));
    EXPECT_EQ(FindAll<Light>().size(), 1u);
    EXPECT_FALSE(switcher->Object().Find("Light Between Environments"));
}

TEST_F(EnvironmentSwitching, WithNoPictureDrawnTheNextIsMadeOnceItsWaitIsOver) {
    Settle();
    switcher->Next();
    while (world.FindScene("A")) Frame();
    // Starts at 1 for the frame in which A went. The limit of 100 makes a switch that never ends
    // fail the check below instead of hanging the test.
    int frames = 1;
    for (; !world.FindScene("B") && frames < 100; ++frames) Frame();
    // One to let the old go, and the wait.
    EXPECT_NEAR(frames * 0.05, 0.05 + switcher->letGoSeconds, 0.051);
    Settle();
    EXPECT_THAT(announced, ElementsAre("A", "B with profile"));
}

TEST_F(EnvironmentSwitching, DropsAChangeAskedForUnderTheDipAndComesBackToAPlaceWhole) {
    Settle();
    switcher->Next();
    while (world.FindScene("A")) Frame();
    // Requests made under the dip are dropped, not queued, both before and after a further frame.
    switcher->Next();
    switcher->Previous();
    Frame();
    switcher->Switch(0);
    Settle();
    EXPECT_THAT(announced, ElementsAre("A", "B with profile"));

    switcher->Previous();
    Settle();
    // B and C from the warm-up, A as the first choice, then B and A again: a scene that was left
    // is built anew on return.
    EXPECT_THAT(built, ElementsAre("B", "C", "A", "B", "A"));
    EXPECT_THAT(announced, ElementsAre("A", "B with profile", "A"));
    EXPECT_FALSE(world.FindScene("B"));
    EXPECT_EQ(FindAll<Light>().size(), 1u);
    EXPECT_EQ(Sun(), SunOf("A"));
    EXPECT_FALSE(switcher->IsSwitching() || EnvironmentSwitcher::CameraFrozen());
}

TEST_F(EnvironmentSwitching, LendsTheKeepLayerForTheDipAndGivesEverythingBack) {
    const int keep = Layers::Define("FadeKeep"), own = Layers::Define("Own");
    Camera& camera = NewObject("Camera").Add<Camera>();
    camera.isMain = true;
    // The mask starts without the keep layer, so both lending it and taking it back can be seen.
    camera.cullingMask = Layers::Mask(Layers::Default);
    SceneObject& child = NewObject("Child");
    SceneObject& hat = child.AddChild("Hat");
    hat.layer = own;
    hat.SetActive(false);
    SceneObject& bubble = child.AddChild("Bubble");
    // A null entry is skipped. The hat is reached twice, under the child and by itself, and must
    // still get back its own layer, not the lent one; being inactive does not exempt it.
    switcher->keepVisible = {child, nullptr, hat};
    Settle();

    switcher->Next();
    const Canvas& canvas = *switcher->Object().GetInChildren<Canvas>();
    EXPECT_EQ(hat.layer, keep);
    EXPECT_TRUE(camera.cullingMask & Layers::Mask(keep));
    EXPECT_EQ(canvas.mode, Canvas::Mode::Camera);
    // Destroyed while its layer is lent, so giving the layers back has to cope with an object that
    // is gone.
    bubble.Destroy();

    Settle();
    EXPECT_EQ(child.layer, Layers::Default);
    EXPECT_EQ(hat.layer, own);
    EXPECT_EQ(camera.cullingMask, Layers::Mask(Layers::Default));
    EXPECT_EQ(canvas.mode, Canvas::Mode::Overlay);
    EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST_F(EnvironmentSwitching, RefusesWhatItCannotShow) {
    switcher->environmentScenes = {"A", "Lost", ""};
    Settle();
    // -1 and 3 lie outside the three entries, 0 is already showing and 1 names a scene that was
    // never registered.
    for (const int index : {-1, 0, 1, 3}) switcher->Switch(index);
    EXPECT_FALSE(switcher->IsSwitching());
    EXPECT_THAT(log.At(Log::Level::Warning), ElementsAre(testing::HasSubstr("Scene \"Lost\" is")));
    EXPECT_EQ(switcher->IndexOf("Lost"), 1);
    // An empty name is never found, although the list holds one at index 2.
    EXPECT_EQ(switcher->IndexOf(""), -1);
    EXPECT_EQ(switcher->IndexOf("B"), -1);

    // With an empty list there is nothing to step to, so both calls leave A as the last
    // announcement.
    switcher->environmentScenes.clear();
    switcher->Next();
    switcher->Previous();
    EXPECT_THAT(announced, ElementsAre("A"));
}

}  // namespace
}  // namespace Velmora
