/*
 * Drives the mixer by hand, block by block, with a constant signal, so that the gain at a given
 * frame can be read straight from the output. Commands such as Play, Stop and SetLevels take
 * effect in the blocks mixed after them, and the ids of finished voices are collected through
 * Ended, which empties the queue. The last test moves the mixing to a second thread.
 */
#include "engine/sound/Mixer.h"

#include <gmock/gmock.h>

#include <thread>

#include "support/Listening.h"

namespace Velmora::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A steady half of full scale, on which every change of gain can be read off directly.
class MixerTest : public testing::Test {
protected:
    // The mix is interleaved stereo, so a block takes two floats per frame and frame n is found at
    // 2n and 2n + 1.
    std::vector<float> Hear(int blocks) {
        std::vector<float> mix(size_t(blocks) * SoundBlockFrames * 2);
        for (size_t at = 0; at < mix.size(); at += SoundBlockFrames * 2) {
            mixer->Mix(std::span(mix).subspan(at).first<SoundBlockFrames * 2>());
        }
        return mix;
    }
    std::vector<uint32_t> Ended() {
        std::vector<uint32_t> ids;
        while (const auto id = mixer->TakeEnded()) ids.push_back(*id);
        return ids;
    }

    // 16384 / 32768 is 0.5. It stands before the waveform because that is initialised from it.
    const std::vector<int16_t> half = std::vector<int16_t>(1000, 16384);
    const Waveform endless{.samples = half, .loopFrames = 300};
    const std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
};

TEST_F(MixerTest, AFadeIsLinearToTheSampleAndIsReportedOnce) {
    const uint32_t id = mixer->Play(endless, {});
    Hear(10);
    mixer->Stop(id, 1000);
    // A later and longer stop must not stretch the fade already running.
    mixer->Stop(id, 50'000);
    const auto mix = Hear(6);
    for (const int frame : {0, 1, 250, 700, 999, 1000, 1200}) {
        // The limiter delays its output by its look-ahead. Frame 250 of the fade should be 0.5 *
        // 750 / 1000 = 0.375, and from frame 1000 on there is silence.
        EXPECT_NEAR(mix[(frame + Limiter::LookAheadFrames) * 2],
                    0.5 * std::max(0, 1000 - frame) / 1000, 1e-5);
    }
    EXPECT_THAT(Ended(), ElementsAre(id));
    Hear(2);
    EXPECT_THAT(Ended(), IsEmpty());
}

TEST_F(MixerTest, NothingThatIsAskedOfAVoiceClicks) {
    const uint32_t id = mixer->Play(endless, {});
    const std::pair<std::function<void()>, float> steps[] = {
        {[&] { mixer->SetPaused(id, true); }, 0},
        {[&] { mixer->SetPaused(id, false); }, 0.5f},
        {[&] { mixer->SetLevels(id, {.left = 0.1f, .right = 0.1f}); }, 0.05f},
        {[&] { mixer->SetLevels(id, {.muffle = 0.9f}); }, 0.5f},
        {[&] { mixer->SetSuspended(true); }, 0},
        {[&] { mixer->SetSuspended(false); }, 0.5f},
        {[&] { mixer->Stop(id, 0); }, 0},
    };
    // Keeps the onset of the voice out of the steps measured below.
    Hear(1);
    std::vector<float> mix;
    for (const auto& [step, level] : steps) {
        step();
        std::ranges::copy(Hear(20), std::back_inserter(mix));
        EXPECT_NEAR(mix.back(), level, 1e-3);
    }
    // The steps were joined into one mix, so this covers the moments of change as well. A gain
    // switched at once would give a step of up to 0.5.
    EXPECT_LT(LargestStepOf(mix), 0.003);
}

TEST_F(MixerTest, APausedVoiceKeepsItsPlaceAndCanBeStopped) {
    const uint32_t kept = mixer->Play({.samples = half}, {});
    const uint32_t stopped = mixer->Play(endless, {});
    mixer->SetPaused(kept, true);
    mixer->SetPaused(stopped, true);
    Hear(50);
    // A silent voice has nothing to fade, so it ends within one block in spite of the 5000 frames
    // asked for.
    mixer->Stop(stopped, 5000);
    Hear(1);
    EXPECT_THAT(Ended(), ElementsAre(stopped));

    mixer->SetPaused(kept, false);
    EXPECT_NEAR(PeakOf(Hear(4)), 0.5, 0.01);
    EXPECT_THAT(Ended(), ElementsAre(kept));
}

TEST_F(MixerTest, TheOldestNoteMakesWayButNeverALoopAndNothingClips) {
    const Waveform note{.samples = half, .loopFrames = 300, .sustainFrames = SampleRate};
    // The loop is started first, so giving up voices by age alone would take it. With it and the
    // oldest note, the last Play below asks for one voice more than MaxVoices.
    mixer->Play(endless, {});
    const uint32_t oldest = mixer->Play(note, {});
    for (int i = 1; i < Mixer::MaxVoices; ++i) EXPECT_NE(mixer->Play(note, {.reverb = 1}), 0u);

    EXPECT_NEAR(PeakOf(Hear(20)), Limiter::Ceiling, 1e-4);
    EXPECT_THAT(Ended(), ElementsAre(oldest));
    Hear(800);
    EXPECT_EQ(Ended().size(), Mixer::MaxVoices - 1u);
    EXPECT_NEAR(Hear(400).back(), 0.5, 0.01) << "the limiter lets go again";
}

TEST_F(MixerTest, TheRoomRingsOnInStereoAndFallsSilent) {
    // With both direct levels at zero, only the reverb is heard.
    mixer->Play({.samples = half}, {.left = 0, .right = 0, .reverb = 1});
    const auto mix = Hear(500);
    EXPECT_NEAR(LevelOf(Between(mix, 0.1, 0.2)) - LevelOf(Between(mix, 0.5, 0.6)), 29, 8);
    EXPECT_NE(mix[20'000], mix[20'001]);
    // The tail has to reach exact zero, not merely become inaudible.
    EXPECT_EQ(PeakOf(Between(mix, 2.2, 3)), 0);
}

TEST_F(MixerTest, NoCommandOrNoticeIsLostBetweenTheThreads) {
    const uint32_t first = mixer->Play(endless, {});
    // Nothing is mixing yet, so these pile up, and the Stop behind them must still get through.
    for (int i = 0; i < 5000; ++i) mixer->SetLevels(first, {});
    mixer->Stop(first, 0);

    // Its destructor requests a stop and joins, also when an assertion leaves the test early, so
    // the mixer outlives the thread.
    const std::jthread audio([&](std::stop_token stop) {
        while (!stop.stop_requested()) Hear(1);
    });
    std::set<uint32_t> sounding{first};
    // A lost stop or notice would keep this from ending. A Play that returns 0 is not counted and
    // is tried again.
    for (int played = 0; played < 1000 || !sounding.empty(); std::this_thread::yield()) {
        if (const uint32_t id = played < 1000 ? mixer->Play(endless, {}) : 0) {
            ++played;
            sounding.insert(id);
            mixer->Stop(id, 0);
        }
        for (const uint32_t id : Ended()) ASSERT_EQ(sounding.erase(id), 1u);
    }
}

}  // namespace
}  // namespace Velmora::Testing
