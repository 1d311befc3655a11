/*
 * Checks the life of scene objects by having probes write each callback into a story, which the
 * tests compare word for word. A test builds objects, advances frames with Step or Wait, and takes
 * the story out between steps. The last tests do the same with routines, which write to the story
 * as they advance.
 */
#include <gmock/gmock.h>

#include "support/BareWorld.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using Story = std::vector<std::string>;

/// Writes down what happens to it, under its object's name.
struct Probe : Component {
    // Has to be set before the probe wakes, since Awake already writes to it.
    Story* story = nullptr;
    int order = 0;
    std::function<void()> onUpdate, onDestroy;

    void Tell(const char* what) { story->push_back(Object().name + " " + what); }
    int ExecutionOrder() const override { return order; }
    void Awake() override { Tell("awake"); }
    void OnEnable() override { Tell("enable"); }
    void Start() override { Tell("start"); }
    void Update() override {
        Tell("update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override {
        Tell("destroy");
        if (onDestroy) onDestroy();
    }
};

struct Told {
    Story story;
};

// Told comes first so that the story is built before the world and destroyed after it; a probe may
// still write while the world goes down.
class Scenes : protected Told, public Testing::BareWorld {
protected:
    Probe& AddProbe(SceneObject& object, int order = 0) {
        // The function passed to Add fills in the story and the order before Awake runs.
        return object.Add<Probe>([&](Probe& probe) {
            probe.story = &story;
            probe.order = order;
        });
    }
    // Leaves the story empty, so that each check sees only what happened since the last.
    Story Heard() { return std::exchange(story, {}); }
};

TEST_F(Scenes, ALoadedSceneWakesWholeAndRunsInExecutionOrder) {
    world.RegisterScene("Room", [&](Scene& scene) {
        AddProbe(scene.AddRoot("a"));
        AddProbe(scene.AddRoot("b"), -10);
        AddProbe(scene.AddRoot("hidden")).Object().SetActive(false);
    });
    const Ref<Scene> scene = world.LoadScene("Room");
    // Everything wakes before anything is enabled, with -10 ahead of 0. The hidden object does
    // neither.
    EXPECT_THAT(Heard(), ElementsAre("b awake", "a awake", "b enable", "a enable"));
    Step();
    EXPECT_THAT(Heard(),
                ElementsAre("b start", "a start", "b update", "a update", "b late", "a late"));
    // The search goes by the order of creation and not of execution, so it finds a, though b runs
    // first.
    EXPECT_EQ(FindFirst<Probe>()->Object().name, "a");
    EXPECT_EQ(FindAll<Component>().size(), 2u);
    EXPECT_EQ(FindAll<Probe>(Inactive::Include).size(), 3u);

    world.UnloadScene(*scene);
    // The scene can't be found as soon as it is unloaded, while its objects last until the frame
    // ends.
    EXPECT_EQ(world.FindScene("Room"), nullptr);
    Step();
    EXPECT_THAT(Heard(), ElementsAre("a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_FALSE(scene);
}

TEST_F(Scenes, DestructionWaitsForTheEndOfTheFrame) {
    SceneObject& parent = NewObject("parent");
    const Ref<Probe> probe = AddProbe(parent.AddChild("child"));
    const Ref<Probe> bystander = AddProbe(NewObject("bystander"));
    // Asks for another destruction while the first is being carried out; the bystander must still
    // go in the same frame.
    probe->onDestroy = [&] { bystander->Destroy(); };
    probe->onUpdate = [&] {
        probe->Object().Destroy();
        // The child is now doomed twice, by itself and through its parent, and must be told of it
        // once.
        parent.Destroy();
        // Until the frame ends the probe stays valid for those who hold it, but searches pass over
        // it.
        EXPECT_TRUE(probe);
        EXPECT_EQ(FindFirst<Probe>(Inactive::Include), bystander);
    };
    Step();
    EXPECT_FALSE(probe);
    EXPECT_FALSE(bystander);
    EXPECT_EQ(std::ranges::count(story, "child destroy"), 1);
    EXPECT_EQ(std::ranges::count(story, "child late"), 0);
    EXPECT_THAT(log.Failures(), testing::IsEmpty());
}

TEST_F(Scenes, OneComponentsExceptionDoesNotStopTheFrame) {
    AddProbe(NewObject("a")).onUpdate = [] { throw std::runtime_error("broken"); };
    AddProbe(NewObject("b"));
    Step();
    EXPECT_THAT(story, testing::Contains("b update"));
    EXPECT_THAT(log.Failures(), ElementsAre("broken"));
}

TEST_F(Scenes, PosesFollowTheirParents) {
    SceneObject& parent = NewObject("parent");
    SceneObject& child = parent.AddChild("middle").AddChild("child");
    child.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child.Position(), Vec3(0, 0, 1));
    parent.SetWorldPose({{1, 0, 0}, FromEuler({0, 90, 0})});
    parent.SetLocalScale(Vec3(2));
    // The turn takes the child's +z to +x and the scale doubles it: 1 + 2 * 1 = 3.
    EXPECT_LT(glm::distance(child.Position(), Vec3(3, 0, 0)), 1e-5f);

    // The local pose has to be worked out through a parent that is moved, turned and scaled.
    child.SetWorldPose({{5, 6, 7}, NoRotation});
    EXPECT_LT(glm::distance(child.Position(), Vec3(5, 6, 7)), 1e-5f);
    EXPECT_LT(glm::distance(child.Forward(), Axis::Forward), 1e-5f);
}

// Writes before it waits, so with no frames it finishes at once and takes no time.
Routine Count(Story* story, int frames) {
    for (int i = 0; i < frames; ++i) {
        story->push_back(std::to_string(i));
        co_await NextFrame();
    }
}

Routine CountTwice(Story* story) {
    co_await Count(story, 0);
    co_await Count(story, 2);
    co_await Count(story, 1);
    story->push_back("end");
}

struct Idle : Component {
    std::function<void()> once;
    void Update() override {
        // Emptied before the call, so the function runs in one update only.
        if (once) std::exchange(once, {})();
    }
};

TEST_F(Scenes, ARoutineStepsAtOnceAndThenOnceAFrame) {
    auto& owner = NewObject("owner").Add<Idle>();
    RoutineHandle handle{};
    owner.once = [&] { handle = owner.StartRoutine(CountTwice(&story)); };
    // The empty count costs no frame, so the first step gives 0. When an inner routine ends, the
    // outer one goes on in the same frame: the third step ends the count of two and begins the
    // count of one.
    for (const char* expected : {"0", "1", "0", "end"}) {
        Step();
        EXPECT_THAT(Heard(), ElementsAre(expected));
    }
    EXPECT_FALSE(owner.IsRunning(handle));
}

Routine Quit(Component* owner) {
    co_await NextFrame();
    owner->Object().Destroy();
}

Routine QuitThenCount(Component* owner, Story* story) {
    co_await Quit(owner);
    co_await Count(story, 5);
}

TEST_F(Scenes, ARoutineStopsWithItsComponentEvenFromInside) {
    auto& owner = NewObject("owner").Add<Idle>();
    owner.StartRoutine(Count(&story, 5));
    // Ends the first routine after its 0, and enabling the component again doesn't bring it back.
    owner.SetEnabled(false);
    owner.SetEnabled(true);
    // Quit destroys the owner from within the nested routine, so the count after it must never
    // begin, and the single 0 is the first routine's.
    owner.StartRoutine(QuitThenCount(&owner, &story));
    Wait(0.2);
    EXPECT_THAT(story, ElementsAre("0"));
}

}  // namespace
}  // namespace Velmora
