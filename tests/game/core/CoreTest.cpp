/*
 * Checks the event bus and the singleton base that the game's components build on. Receivers
 * append a letter when called, so one string shows who heard an event and in what order. The
 * singleton tests follow an instance through duplicates, disabling, destruction and scene changes.
 */
#include <gmock/gmock.h>

#include "game/core/Events.h"
#include "game/core/MonoSingleton.h"
#include "support/BareWorld.h"

namespace Velmora::Core {
namespace {

using testing::ElementsAre;

struct Ear : Tracked, IEventReceiver<RecordCountdownEvent> {
    Ear(std::string& heard, char name) : heard(heard), name(name) {}
    virtual ~Ear() = default;
    void OnEvent(const RecordCountdownEvent&) override {
        heard += name;
        // The action is cleared before it runs, so it happens on one event only.
        if (then) std::exchange(then, {})();
    }
    std::string& heard;
    char name;
    std::function<void()> then;
};

class Bus : public Testing::BareWorld {
protected:
    std::string Publish() {
        EventBus::Publish(RecordCountdownEvent{});
        return std::exchange(heard, {});
    }
    // Declared before the receivers, which keep a reference to it.
    std::string heard;
    Ear a{heard, 'a'}, b{heard, 'b'}, c{heard, 'c'};
};

TEST_F(Bus, CallsInOrderAndUnsubscribesTheLastEqualHandler) {
    for (Ear* ear : {&a, &b, &a, &c}) EventBus::Subscribe(ear, &Ear::OnEvent);
    EXPECT_EQ(Publish(), "abac");
    // Of the two entries for a, the later goes: "abac" becomes "abc".
    EventBus::Unsubscribe(&a, &Ear::OnEvent);
    EXPECT_EQ(Publish(), "abc");
    EventBus::ResetStatics();
    EventBus::Unsubscribe(&a, &Ear::OnEvent);
    EXPECT_EQ(Publish(), "");
}

TEST_F(Bus, ChangesDuringAPublishCountFromTheNext) {
    EventBus::Subscribe(&a);
    EventBus::Subscribe(&b);
    // The publish under way keeps its list: b is still called and c is not. Both changes show in
    // the second publish.
    a.then = [&] {
        EventBus::Unsubscribe(&b);
        EventBus::Subscribe(&c);
    };
    EXPECT_EQ(Publish(), "ab");
    EXPECT_EQ(Publish(), "ac");
}

TEST_F(Bus, OutlivesAHandlerThatThrowsAndAReceiverThatIsFreed) {
    auto doomed = std::make_unique<Ear>(heard, 'x');
    for (Ear* ear : {&a, doomed.get(), &b, &c}) EventBus::Subscribe(ear, &Ear::OnEvent);
    // Frees the next receiver in the middle of the publish. The bus must pass over it, so no x is
    // heard.
    a.then = [&] { doomed.reset(); };
    // b adds its letter before it throws, and c must still be called after it.
    b.then = [] { throw std::runtime_error("broken"); };
    EXPECT_EQ(Publish(), "abc");
    EXPECT_THAT(log.At(Log::Level::Exception), ElementsAre("broken"));
}

struct Keeper : MonoSingleton<Keeper> {
    int wakes = 0, requests = 0;
    void OnSingletonAwake() override { ++wakes; }
    // Subscribing on enable ties listening to the enabled state, which the test below relies on.
    void OnEnable() override { EventBus::Listen(this, &Keeper::OnRequest); }
    void OnRequest(const OpeningRequestedEvent&) { ++requests; }
};

using Singleton = Testing::BareWorld;

TEST_F(Singleton, TheFirstWinsAndADuplicateGoesWithItsObject) {
    auto& first = NewObject("First").Add<Keeper>();
    const Ref<Keeper> second = NewObject("Second").Add<Keeper>();
    EventBus::Publish(OpeningRequestedEvent{});
    // Read before the step, as the duplicate is still there until then. It must neither wake nor
    // hear the event.
    EXPECT_EQ(second->wakes + second->requests, 0);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Keeper::Instance(), &first);
    EXPECT_THAT(log.At(Log::Level::Warning),
                ElementsAre("[Keeper] 已存在实例,销毁重复对象:Second"));

    first.SetEnabled(false);
    EventBus::Publish(OpeningRequestedEvent{});
    // Still 1: a disabled component no longer hears events.
    EXPECT_EQ(first.requests, 1);
    first.Destroy();
    Step();
    EXPECT_FALSE(Keeper::HasInstance());
}

TEST_F(Singleton, OnlyARootPersistsAcrossScenes) {
    // The child comes first because its keeper goes with the scene, whereas the root's would
    // survive and make the next one a duplicate.
    for (const bool root : {false, true}) {
        // The builder refers to `root`, so the scene has to be loaded within the same pass of the
        // loop.
        world.RegisterScene("Room", [&](Scene& scene) {
            SceneObject& top = scene.AddRoot("Top");
            (root ? top : top.AddChild("Child")).Add<Keeper>().persistAcrossScenes = true;
        });
        world.UnloadScene(world.LoadScene("Room"));
        Step();
        EXPECT_EQ(Keeper::HasInstance(), root);
    }
}

}  // namespace
}  // namespace Velmora::Core
