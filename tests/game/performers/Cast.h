/*
 * Builds the performers and a main camera into a bare world, and gives tests shorthands to find
 * their parts and to publish the events that drive them. Notes, stage focus and recording state
 * all go out on the event bus, so a test needs no recorder or stage. A note is started with Play
 * and ended by passing the returned id to Stop.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/Performers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/performers/HarmonicaRig.h"
#include "game/services/PerformanceMode.h"
#include "game/services/RecordingEvents.h"
#include "game/services/StageEvents.h"
#include "music/songs/HarmonicaInputId.h"
#include "support/BareWorld.h"

namespace Velmora::Testing {

/// The game's own performers and a camera, with the rest of the game reduced to its events.
class Cast : public BareWorld {
protected:
    Cast() {
        Game::PerformanceMode::Init();
        // Lives to the end of the constructor, so it spans both the camera's setup and the
        // building of the performers.
        const WakeLater later;
        camera.Add<Camera>().isMain = true;
        camera.SetPosition({0, 1, -3});
        root = App::BuildPerformers(world.ActiveScene()).root;
    }
    // A failure in the log fails the test even if all its own checks passed.
    void TearDown() override { EXPECT_THAT(log.Failures(), testing::IsEmpty()); }

    template <class T>
    static T& The() {
        return *FindFirst<T>();
    }
    // Searching below one performer keeps names apart that both have, such as "Head" and "Face".
    SceneObject& Child(std::string_view node) const { return *root->Find("child")->Find(node); }
    SceneObject& Cat(std::string_view node) const { return *root->Find("cat")->Find(node); }
    static float Shape(const SceneObject& face, std::string_view name) {
        const auto& skin = *face.Get<SkinnedMeshRenderer>();
        return skin.BlendShapeWeight(skin.BlendShapeIndex(name));
    }

    static void Focus(bool focused = true) {
        Core::EventBus::Publish(Game::StageFocusChangedEvent{.Focused = focused});
    }
    static void Report(Recording::RecordingState state) {
        Core::EventBus::Publish(Recording::RecordingStateChangedEvent{.State = state});
    }
    static std::string InputId(int hole, BreathDirection breath = BreathDirection::Blow) {
        // Four holes to an octave, both counted from 0: hole 7 gives octave 1 and place 2.
        return HarmonicaInputId::Make(Octave((hole - 1) / 4), (hole - 1) % 4, breath);
    }
    /// Starts a note on hole 1 to 12, and returns its playing id.
    uint32_t Play(int hole, BreathDirection breath = BreathDirection::Blow,
                  Core::NoteSource source = Core::NoteSource::Live) {
        // The id is raised before it is sent, so the first note is 1. A test that lowers lastId by
        // one sends the same id again.
        Core::EventBus::Publish(Core::PerformanceNoteEvent{
            .InputId = InputId(hole, breath), .PlayingId = ++lastId, .Source = source});
        return lastId;
    }
    static void Stop(uint32_t id) {
        // Carries no input id, so listeners have to match a stop to its note by the playing id.
        Core::EventBus::Publish(
            Core::PerformanceNoteEvent{.PlayingId = id, .Phase = Core::NotePhase::Stop});
    }
    void PlayFor(int hole, double seconds) {
        const uint32_t id = Play(hole);
        Wait(seconds);
        Stop(id);
    }

    SceneObject& camera = NewObject("Camera");
    Ref<SceneObject> root;
    uint32_t lastId = 0;
};

}  // namespace Velmora::Testing
