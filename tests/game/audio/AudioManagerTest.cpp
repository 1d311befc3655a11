/*
 * Plays notes through the audio manager and checks both the emitters' settings and the sound that
 * comes out. A velocity sets a note's level and occlusion, while a volume trim is added on top.
 * Notes share a pool of emitters, so many tests are about what one note leaves behind for the
 * next. The fixture starts a scene with just a listener and the manager.
 */
#include "game/audio/AudioManager.h"

#include <gmock/gmock.h>

#include "game/audio/ListenerRegistrationFix.h"
#include "support/Driver.h"
#include "support/Listening.h"

namespace Velmora::Testing {
namespace {

using Audio::AudioManager;
constexpr std::string_view Note = "Play_Harmonica_C5";

GameSetup SoundOnly() {
    const auto build = [](Scene& scene) {
        scene.AddRoot("Ear").Add<SoundListener>();
        auto& audio = scene.AddRoot("Audio").Add<AudioManager>();
        audio.banksToPreload = {"Harmonica", "", "Piano"};
        // With no trim, the level of an emitter shows the velocity's share alone.
        audio.harmonicaVolumeDb = 0;
    };
    return {.beforeFirstScene = {Audio::ListenerRegistrationFix::Install},
            .scenes = {{"Sound", build}}};
}

class AudioManagerTest : public testing::Test {
protected:
    AudioManagerTest() {
        game.Start();
        audio = AudioManager::Instance();
    }

    SoundEmitter& Emitter(int index) {
        return *game.Find(fmt::format("HarmonicaEmitter{}", index)).Get<SoundEmitter>();
    }
    // Turns a linear gain into decibels: about 0.501 gives -6.
    float DbOn(int index) { return 20 * std::log10(Emitter(index).OutputVolume()); }

    Driver game{SoundOnly()};
    Ref<AudioManager> audio;
};

TEST_F(AudioManagerTest, VelocitySetsLevelAndOcclusion) {
    const struct {
        // Velocity is held to 0 to 1, and NaN counts as 0. Level runs from -6 to 0 dB and
        // occlusion from 0.25 to 0, so 0.5 gives -3 and 0.125.
        float velocity, db, occlusion;
    } cases[] = {{-1, -6, 0.25f}, {1.7f, 0, 0}, {0.5f, -3, 0.125f}, {NAN, -6, 0.25f}};
    for (const auto& [velocity, db, occlusion] : cases) {
        audio->Stop(audio->Post(Note, velocity), 0);
        EXPECT_NEAR(DbOn(0), db, 1e-3) << velocity;
        EXPECT_FLOAT_EQ(Emitter(0).Occlusion(), occlusion) << velocity;
    }
    // No parameter is sent until one is named; after that it carries the velocity itself.
    EXPECT_THAT(Emitter(0).Parameters(), testing::IsEmpty());
    audio->harmonicaVelocityRtpc = "Breath";
    audio->Post(Note, 0.3f);
    EXPECT_EQ(Emitter(0).Parameters().at("Breath"), 0.3f);
}

TEST_F(AudioManagerTest, ASoftNoteIsQuieterAndDarkerButThePianoIgnoresVelocity) {
    const auto hear = [&](std::string_view event, float velocity) {
        const uint32_t id = audio->Post(event, velocity);
        auto mix = game.Hear([&] { game.Wait(0.4); });
        // Cutting the note and waiting keeps its tail out of the next recording.
        audio->Stop(id, 0);
        game.Wait(1);
        return mix;
    };
    const auto loud = hear(Note, 1), soft = hear(Note, 0);
    const float fundamentalLoss = LevelOfNote(loud, 72) - LevelOfNote(soft, 72);
    EXPECT_NEAR(fundamentalLoss, 8, 1.5);
    // Note 108 lies three octaves above 72, at eight times its frequency. It must lose at least 2
    // dB more than the fundamental, which is what makes the soft note darker.
    EXPECT_GT(LevelOfNote(loud, 108) - LevelOfNote(soft, 108), fundamentalLoss + 2);
    EXPECT_NEAR(LevelOf(hear("Play_Piano_C3", 0)), LevelOf(hear("Play_Piano_C3", 1)), 0.1);
}

TEST_F(AudioManagerTest, TakesTheFirstIdleEmitterOrElseTheLeastRecentlyUsed) {
    std::vector<uint32_t> ids{audio->Post("Play_Harmonica_G3")};
    // Twelve notes fill emitters 0 to 11, so the thirteenth has to take over number 0, the one
    // used longest ago. The G3 that was playing there must still be heard.
    for (int i = 1; i < 12; ++i) ids.push_back(audio->Post(Note));
    audio->Post(Note, 0.5f);
    EXPECT_NEAR(DbOn(0), -3, 1e-3);
    EXPECT_GT(LevelOfNote(game.Hear([&] { game.Wait(0.4); }), 55), -60) << "the first sounds on";

    // Emitter 5 is freed first, yet 3 is chosen: among idle emitters the lowest index wins, not
    // the longest idle.
    audio->Stop(ids[5], 0);
    audio->Stop(ids[3], 0);
    audio->Post(Note, 0.0f);
    EXPECT_NEAR(DbOn(3), -6, 1e-3);
    EXPECT_NEAR(DbOn(5), 0, 1e-3);
}

TEST_F(AudioManagerTest, TheEndOfAFadingNoteLeavesTheNextItsVelocityAndTrim) {
    audio->Stop(audio->Post(Note), 300);
    const uint32_t next = audio->Post(Note);
    // Long enough for the first note's fade to end, which must not reset the emitter that the
    // second now uses.
    game.Wait(0.5);
    audio->SetNoteVelocity(next, 0.5f);
    audio->SetHarmonicaVolumeDb(-10);
    // -3 from the velocity and -10 from the trim.
    EXPECT_NEAR(DbOn(0), -13, 1e-3);

    game.Wait(13);
    audio->SetHarmonicaVolumeDb(0);
    // The trim is back at 0 but the level stays at -13, because a freed emitter is no longer
    // updated.
    EXPECT_NEAR(DbOn(0), -13, 1e-3) << "a note that has run out frees its emitter";
}

TEST_F(AudioManagerTest, AFadingNoteKeepsItsLevelWhenTheNextTakesItsEmitter) {
    // The low note's tail, under a high note that shares none of its tones.
    const auto tailUnder = [&](float velocity, float nextVelocity) {
        const uint32_t low = audio->Post("Play_Harmonica_C4", velocity);
        game.Wait(0.4);
        audio->Stop(low, 300);
        const uint32_t high = audio->Post("Play_Harmonica_B6", nextVelocity);
        const auto mix = game.Hear([&] { game.Wait(0.3); });
        audio->Stop(high, 0);
        game.Wait(1.3);
        return LevelOfNote(mix, 60);
    };
    // Each pair differs only in the velocity of the next note, so a difference in the tail would
    // mean that the new level leaked into the old note.
    EXPECT_NEAR(tailUnder(0, 1), tailUnder(0, 0), 0.5);
    EXPECT_NEAR(tailUnder(1, 0), tailUnder(1, 1), 0.5);
}

TEST_F(AudioManagerTest, OcclusionIsTriedAgainOnceThereIsAListener) {
    game.Find("Ear").Destroy();
    audio->Post(Note, 0.0f);
    EXPECT_EQ(Emitter(0).Occlusion(), 0);
    NewObject("New Ear").Add<SoundListener>();
    // Setting the volume, even to the value it has, applies the occlusion again.
    audio->SetHarmonicaVolumeDb(0);
    EXPECT_EQ(Emitter(0).Occlusion(), 0.25f);
}

// A velocity may be written as a whole number, and a flag is never taken for one.
template <class Second>
concept Postable = requires(AudioManager& audio, Second second) {
    audio.Post(Note, second);
};
// A bool converts to a number implicitly, so without this check a flag could slip in as a velocity
// of 0 or 1.
static_assert(Postable<int> && Postable<float> && Postable<Audio::IfMissing> && !Postable<bool>);

TEST_F(AudioManagerTest, FailuresWarnOnlyWhenAskedTo) {
    EXPECT_TRUE(audio->BanksReady());
    audio->banksToPreload.push_back("Tuba");
    EXPECT_FALSE(audio->BanksReady());

    EXPECT_EQ(audio->Post("Play_Tuba", Audio::IfMissing::Quiet), 0u);
    // A failed post returns 0. Only this one may warn, as the match demands exactly one warning.
    EXPECT_EQ(audio->Post("Play_Harmonica_H9"), 0u);
    EXPECT_THAT(
        game.log.At(Log::Level::Warning),
        testing::ElementsAre("[AudioManager] 播放失败:Play_Harmonica_H9(SoundBank 是否已加载?)"));
}

}  // namespace
}  // namespace Velmora::Testing
