/*
 * Drives the recorder screen as a player would, with a fake microphone and a clock moved by hand.
 * A click starts a take, which ends by a second click, by the time limit or by a lost microphone;
 * transcription then runs in the background until a result or a failure appears. The tests cover
 * that path, its permission wait, its messages, its waveform and what closing the screen leaves
 * behind.
 */
#include "game/screens/VoiceChartRecorder.h"

#include <gmock/gmock.h>

#include "support/BareWorld.h"
#include "support/Humming.h"
#include "support/Process.h"

using namespace Velmora;
using namespace Velmora::Testing;
using Songs::Voice::VoiceChartRecorder;
using Phase = VoiceChartRecorder::Phase;
using Permission = Microphone::Permission;

namespace {

class HumRecorder : public BareWorld {
protected:
    template <class T>
    static T& Make() {
        return NewObject("Part").Add<T>();
    }
    // The members below are initialised before this body runs, so Begin finds its labels and
    // button in place.
    HumRecorder() { recorder.Begin(); }

    void Click() { recorder.recordButton->onClick.Raise(); }
    void Pass(double seconds) {
        // The device moves first, so that the step finds the new samples already there.
        device.PassTime(seconds);
        world.Step(seconds);
    }
    void Hum(double seconds) {
        Click();
        Pass(seconds);
        Click();
    }
    void AwaitResult() {
        // The work finishes in real time, but the recorder picks it up during a step, so each try
        // makes one. A failed assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(Eventually([&] {
            Step();
            return !recorder.IsBusy();
        }));
    }
    void ExpectFailure(std::string_view status) {
        EXPECT_EQ(recorder.Current(), Phase::Failed);
        EXPECT_EQ(recorder.statusLabel->text, status);
        EXPECT_EQ(recorder.recordLabel->text, "● Re-record");
        EXPECT_FALSE(recorder.Result());
        EXPECT_FALSE(microphone.isOpen);
    }
    int WaveHeight(int x) const {
        const Bitmap& wave = recorder.waveform->texture->Pixels();
        int rows = 0;
        // Counts the pixels of the wave's colour in one column, so 0 means that nothing is drawn
        // there.
        for (int y = 0; y < wave.height; ++y) rows += wave.At(x, y) == recorder.waveColor.ToBytes();
        return rows;
    }

    FakeMicrophone& microphone = device.microphone;
    VoiceChartRecorder& recorder = NewObject("Recorder").Add<VoiceChartRecorder>([](auto& r) {
        r.recordButton = Make<Button>();
        r.recordLabel = Make<Text>();
        r.timeLabel = Make<Text>();
        r.statusLabel = Make<Text>();
        r.waveform = Make<RawImage>();
    });
};

TEST_F(HumRecorder, TranscribesAtWhateverRateTheMicrophoneOffers) {
    recorder.saveDebugWav = true;
    // 16000 is used wherever the range allows it, and 0 to 0 sets no limits. Otherwise the nearest
    // offered rate is taken, here 44100 or 8000.
    const std::pair<Microphone::RateRange, int> cases[] = {
        {{0, 0}, 16000}, {{8000, 48000}, 16000}, {{44100, 48000}, 44100}, {{8000, 8000}, 8000}};
    for (const auto& [range, rate] : cases) {
        microphone.rates = range;
        microphone.voice = Singer{.rate = rate}.Hum(MajorTune());
        Hum(10);
        EXPECT_FALSE(microphone.isOpen);
        EXPECT_FALSE(recorder.recordButton->interactable);
        // From the second round on this also shows that the previous result was cleared.
        EXPECT_FALSE(recorder.Result());
        AwaitResult();

        ASSERT_TRUE(recorder.Result()) << rate;
        EXPECT_THAT(recorder.statusLabel->text,
                    testing::MatchesRegex("14 notes · 10[01] BPM · 0:09 — OK, then ▶ to listen"));
        EXPECT_EQ(recorder.timeLabel->text, "0:10 / 3:00");
        // A 44-byte header, then 10 s of 2-byte samples at the microphone's own rate.
        EXPECT_EQ(Files::Read(device.dataFolder / "hum_last.wav")->size(), 44u + 2 * 10 * rate);
    }
    // Cancelling after a finished take keeps its result; beginning anew clears it.
    recorder.Cancel();
    EXPECT_TRUE(recorder.Result());
    recorder.Begin();
    EXPECT_FALSE(recorder.Result());
    EXPECT_EQ(recorder.timeLabel->text, "0:00 / 3:00");
}

TEST_F(HumRecorder, WaitsAMinuteForPermission) {
    microphone.answer = Permission::Denied;
    Click();
    ExpectFailure("Microphone permission denied");

    recorder.Begin();
    microphone.answer = Permission::Unanswered;
    Click();
    Pass(59);
    EXPECT_EQ(recorder.Current(), Phase::Idle);
    // 61 s in all, past the minute that the recorder waits for an answer.
    Pass(2);
    ExpectFailure("Microphone permission denied");

    Click();
    // The cancelled wait must not open the microphone when permission arrives later.
    recorder.Cancel();
    microphone.permission = Permission::Granted;
    Step();
    EXPECT_EQ(microphone.timesOpened, 0);

    microphone.permission = Permission::Unanswered;
    Click();
    // A second click during the wait neither stops it nor opens the microphone twice.
    Click();
    microphone.permission = Permission::Granted;
    Step();
    EXPECT_EQ(recorder.Current(), Phase::Recording);
    EXPECT_EQ(microphone.timesOpened, 1);
}

TEST_F(HumRecorder, SaysWhatWentWrong) {
    Hum(0.9);
    ExpectFailure("Too short — hum for at least a second");

    microphone.voice.assign(16000, NAN);
    Hum(1);
    AwaitResult();
    ExpectFailure("No melody heard — try humming louder / closer");
    for (int x : {0, 255, 511}) EXPECT_EQ(WaveHeight(x), 3);

    microphone.unplugged = true;
    Click();
    ExpectFailure("Microphone failed to start");
    microphone.devices.clear();
    Click();
    ExpectFailure("No microphone found");
}

TEST_F(HumRecorder, ScrollsItsWaveAndStopsByItselfWhenTimeIsUp) {
    recorder.maxSeconds = 12;
    // Half a second of sound at 16000 samples per second, and silence after it.
    microphone.voice.assign(8000, -0.5f);
    Click();
    Pass(1);
    EXPECT_EQ(WaveHeight(511), 3);
    // One second fills 50 columns, 462 to 511, growing from the right edge. The sound is at their
    // left end.
    EXPECT_EQ(WaveHeight(462), 49);
    EXPECT_EQ(WaveHeight(461), 0);
    Pass(10);
    // After 11 s, 550 columns have passed through a width of 512. The left edge now shows 0.76 s,
    // after the sound had ended.
    EXPECT_EQ(WaveHeight(0), 3);
    EXPECT_EQ(recorder.timeLabel->text, "0:11 / 0:12");
    Pass(1);
    EXPECT_EQ(recorder.Current(), Phase::Processing);
    // Once the take is over, the wave shows all of it, so its loud start is back at the left edge.
    EXPECT_EQ(WaveHeight(0), 49);
}

TEST_F(HumRecorder, KeepsWhatItHeardBeforeTheMicrophoneWasUnplugged) {
    microphone.voice = Singer().Hum(MajorTune());
    Click();
    Pass(2.4);
    microphone.unplugged = true;
    Step();
    AwaitResult();
    ASSERT_TRUE(recorder.Result());
    EXPECT_EQ(recorder.Result()->notes.size(), 4u);
}

TEST_F(HumRecorder, ClosingItDropsTheMicrophoneAndAnyLateResult) {
    microphone.voice = Singer().Hum(MajorTune());
    Click();
    recorder.Object().SetActive(false);
    EXPECT_FALSE(microphone.isOpen);
    recorder.Object().SetActive(true);

    Hum(10);
    recorder.Cancel();
    // The transcription may still be running. For 0.3 s of steps its outcome must not move the
    // recorder out of Idle.
    EXPECT_FALSE(Eventually([&] { return Step(), recorder.Current() != Phase::Idle; }, 0.3));
    EXPECT_FALSE(recorder.Result());

    Hum(10);
    // Destroyed while the take is still being transcribed; the step after it must simply survive.
    recorder.Object().Destroy();
    Step();
}

}  // namespace
