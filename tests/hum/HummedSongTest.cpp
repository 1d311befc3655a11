/*
 * Hums a tune into a fake microphone and follows it through the naming dialog until it is a song
 * that can be heard, recorded and found again after a restart. The fixture prepares the voice and
 * opens the dialog; the tests tap Hum to start and again to stop, then step the game until the
 * result is in. Harmonica events are turned back into MIDI numbers to compare them with the tune.
 */
#include "game/progress/GameManager.h"
#include "support/EventLog.h"
#include "support/Humming.h"
#include "support/Listening.h"
#include "support/Playthrough.h"
#include "support/Process.h"

namespace Velmora::Testing {
namespace {

using Core::NoteSource;
using Game::GameManager;

/// The game with the hum switch on, in the naming dialog.
class HummedSong : public Playthrough {
protected:
    HummedSong() {
        microphone.rates = {44100, 44100};
        // The voice is made at the rate that the microphone reports. It is transposed by -6.8, so
        // the game has to find the tune although the singer is not on pitch.
        microphone.voice = Singer{.rate = 44100, .transpose = -6.8f}.Hum(MajorTune());
        game.StartAsRegular();
        game.Choose("New Song");
    }

    /// The pitches that the harmonica starts during `action`.
    static std::vector<int> NotesOf(NoteSource source, const std::function<void()>& action) {
        // The log has to exist before the action runs, as it collects the events that are sent
        // meanwhile.
        const EventLog<Core::PerformanceNoteEvent> events;
        action();
        std::vector<int> notes;
        for (const auto& e : events) {
            if (e.Source != source || e.Phase != Core::NotePhase::Start) continue;
            // The pitch follows the last underscore, so "Play_Harmonica_C4" gives 60. A name that
            // cannot be read has no value to take, so the events must carry proper note names.
            notes.push_back(*MidiFromNoteName(e.AudioEvent.substr(e.AudioEvent.rfind('_') + 1)));
        }
        return notes;
    }

    FakeMicrophone& microphone = game.device.microphone;
};

TEST_F(HummedSong, IsNamedHeardAndThenRecordedAgainstItsFallingNotes) {
    game.Type("Little Star");
    EXPECT_EQ(microphone.timesOpened, 0);
    game.Tap("Hum");
    game.Wait(5);
    // Pressed in the middle of the humming, which must go on: the song is not created yet.
    game.Tap("Naming Dialog/Confirm");
    EXPECT_TRUE(game.Shows("Naming Dialog")) << "not while it records";
    game.Wait(5);
    game.Tap("Hum");
    EXPECT_FALSE(microphone.isOpen);
    // The microphone closes at once but the notes are worked out afterwards, so the game is
    // stepped until the status reports them.
    ASSERT_TRUE(Eventually([&] {
        game.Step();
        return game.TextOf("Hum Recorder/Status").starts_with("14 notes");
    }));
    game.Tap("Naming Dialog/Confirm");
    ASSERT_EQ(GameManager::SelectedSong()->displayName, "Little Star");

    std::vector<int> tune;
    // The song is expected an octave, 12 semitones, above the tune as written.
    for (const SungNote& note : MajorTune()) tune.push_back(note.midi + 12);
    std::vector<float> mix;
    EXPECT_EQ(NotesOf(NoteSource::Playback, [&] { mix = game.HearPlayback(); }), tune);
    // Events alone do not prove a sound. Note 79 must stand out in the mix by more than 20 over
    // its neighbour 78, which also shows that it is in tune.
    EXPECT_GT(LevelOfNote(mix, 79), LevelOfNote(mix, 78) + 20);

    const EventLog<Recording::ChapterRecordedEvent> takes;
    EXPECT_EQ(NotesOf(NoteSource::Live, [&] { game.RecordSong(); }), tune);
    EXPECT_EQ(takes.size(), 1u);
    game.Restart();
    game.Choose("Little Star");
    EXPECT_EQ(NotesOf(NoteSource::Playback, [&] { game.HearPlayback(); }), tune);
}

TEST_F(HummedSong, SaysHowItWentInThePlayersLanguage) {
    game.device.language = "zh-CN";
    // The language is set before the restart, so that the game starts up with it.
    game.Restart();
    game.Choose("New Song");
    const auto outcomeOf = [&](double seconds) {
        game.Tap("Hum");
        game.Wait(seconds);
        game.Tap("Hum");
        Eventually([&] {
            game.Step();
            // This label appears when the result is in and humming again is offered. If it never
            // does, the status compared afterwards is the wrong one and the test fails there.
            return game.TextOf("Hum") == "● 重录";
        });
        return game.TextOf("Hum Recorder/Status");
    };
    EXPECT_EQ(outcomeOf(0.5), "太短了，请至少哼一秒");
    EXPECT_THAT(outcomeOf(10), testing::StartsWith("14 个音符"));
}

TEST_F(HummedSong, LeavingTheDialogOrTheGameLetsGoOfEverything) {
    game.Tap("Hum");
    game.Wait(2);
    game.Tap("Naming Dialog/Cancel");
    EXPECT_FALSE(microphone.isOpen);

    game.Choose("New Song");
    // A cancelled recording must leave no elapsed time behind in the dialog.
    EXPECT_EQ(game.TextOf("Hum Recorder/Time"), "0:00 / 3:00");
    game.Tap("Hum");
    game.StepBy(30);
    game.Tap("Hum");
    // Quits right after the second tap, while the result may still be in the making. Nothing is
    // checked afterwards: it is enough that the game comes to an end.
    game.Quit();
}

}  // namespace
}  // namespace Velmora::Testing
