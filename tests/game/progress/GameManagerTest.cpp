/*
 * Drives a GameManager inside a small test world to check how library songs unlock one after
 * another, what is requested at the start, and how custom songs are loaded, created, imported and
 * deleted. The Library fixture adds songs and records chapters through the session and clock, and
 * the results are read back from events, the session's notes or the progress store. An event log
 * catches what is published while it exists, so it is declared before the action. CustomSongs adds
 * a harmonica, which imported takes depend on.
 */
#include "game/progress/GameManager.h"

#include "engine/platform/Preferences.h"
#include "game/harmonica/HarmonicaController.h"
#include "game/progress/HumChartFeature.h"
#include "game/services/IOpeningSequence.h"
#include "game/songcode/SharedSong.h"
#include "music/voice/HumTranscription.h"
#include "support/BareStudio.h"

namespace Velmora::Game {
namespace {

using namespace Core;
using namespace Songs;
using namespace Songs::Share;
using testing::ElementsAre;
using Testing::EventLog;

class Library : public Testing::BareStudio {
protected:
    // The entry is a copy of the fixture's song under its own id. It lives behind a shared_ptr, so
    // the returned reference stays valid when later calls grow the vector.
    SongDefinition& Append(const std::string& id) {
        auto& added = *game.library->songs.emplace_back(std::make_shared<SongDefinition>(song));
        added.id = added.displayName = id;
        return added;
    }
    // The note three seconds in also carries the clock past the opening of the chapter, where
    // ending a take would drop it.
    void Record(int chapter) {
        session.BeginTake(Harmonica, chapter);
        Play(clock.GetChapter(chapter).start + 3, 0);
        session.EndTake();
    }
};

TEST_F(Library, RecordingEveryChapterCompletesASongOnceAndUnlocksTheNext) {
    SongDefinition &second = Append("second"), &third = Append("third");
    EventLog<SongChangedEvent> changes;
    EventLog<SongCompletedEvent> completions;
    // The second song is still locked, so the selection is refused without a change event.
    game.SelectSong(&second);
    EXPECT_EQ(game.CurrentSong(), nullptr);
    EXPECT_TRUE(changes.empty());

    Select();
    EXPECT_THAT(changes.at(0).SegmentSeconds, ElementsAre(10.5f, 10.5f));
    // Chapter 1 goes first to show that completion needs both chapters but not their order. The
    // repeated chapter 0 must not announce the song again.
    Record(1);
    EXPECT_TRUE(completions.empty());
    Record(0);
    Record(0);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].UnlockedSongName, "second");
    EXPECT_TRUE(game.IsUnlocked(&second));
    EXPECT_FALSE(game.IsUnlocked(&third));
    EXPECT_EQ(game.NextChainSongName(&third), "");
}

// The null entry stands directly before the third song, which stays locked although the first is
// completed. The stranger shares the first song's id but is a different object, so a matching id
// is not enough.
TEST_F(Library, AMissingEntryBreaksTheChain) {
    game.library->songs.push_back(nullptr);
    SongDefinition& third = Append("third");
    game.Progress()->MarkCompleted(song.id);
    const SongDefinition stranger = song;
    EXPECT_FALSE(game.IsUnlocked(&third) || game.IsUnlocked(&stranger) || game.IsUnlocked(nullptr));
    SongDefinition* own = game.CreateCustomSong("Own");
    EXPECT_THAT(game.AllSongs(), ElementsAre(&song, &third, own));
    EXPECT_EQ(game.FindSong("custom_1"), own);
}

// Sits on the same object as the manager. Its enabled state and canRun both have to be true for
// the opening to be requested.
struct Opening final : Component, IOpeningSequence {
    bool canRun = true;
    bool CanRun() const override { return canRun; }
};

using GameStart = Testing::BareWorld;

TEST_F(GameStart, RequestsTheOpeningIfItCanRunAndOtherwiseTheTutorial) {
    // A disabled opening and one that cannot run both fall back to the tutorial. Without a library
    // neither is requested.
    const struct {
        bool library, enabled, canRun;
        size_t openings, tutorials;
    } cases[] = {{true, true, true, 1, 0},
                 {true, false, true, 0, 1},
                 {true, true, false, 0, 1},
                 {false, true, true, 0, 0}};
    for (const auto& c : cases) {
        EventLog<OpeningRequestedEvent> openings;
        EventLog<TutorialRequestedEvent> tutorials;
        SceneObject& object = NewObject("Game");
        object.Add<GameManager>().library = c.library ? std::make_shared<SongLibrary>() : nullptr;
        auto& opening = object.Add<Opening>();
        opening.canRun = c.canRun;
        opening.SetEnabled(c.enabled);
        Step();
        EXPECT_EQ(openings.size(), c.openings);
        EXPECT_EQ(tutorials.size(), c.tutorials);
        object.Destroy();
        Step();
    }
}

TEST_F(GameStart, LoadsNoMoreCustomSongsThanThereIsRoomFor) {
    SaveData save;
    // Of these 25 entries the first has no id and is skipped, so the chart comes first and 24
    // compete for 20 places. Its note reads as beat 11, a quarter beat long, octave 1, hole 7, and
    // direction 1 means Draw.
    save.customSongs = {{""}, {"chart", "", 90, {{11, 0.25f, 1, 7, 1}}}};
    for (int i = 0; i < 23; ++i) save.customSongs.push_back({"custom_" + std::to_string(i), "A"});
    Preferences::SetString("Tolvane.Save", save.ToJson());
    auto& game = NewObject("Game").Add<GameManager>();

    ASSERT_EQ(game.CustomSongs().size(), 20u);
    const SongDefinition& first = *game.CustomSongs()[0];
    EXPECT_EQ(first.displayName, "Custom");
    EXPECT_EQ(first.customizeSeconds, 22);
    EXPECT_THAT(first.chart->notes,
                ElementsAre(Testing::NoteAt(0, 11, 0.25f, 7, BreathDirection::Draw)));
    EXPECT_EQ(game.CreateCustomSong("One more"), nullptr);
    EXPECT_EQ(game.ImportSharedSong({.notes = {{}}}), nullptr);
    // The songs that found no room must stay in the save, so loading may not write the shortened
    // list back.
    EXPECT_EQ(Preferences::GetString("Tolvane.Save"), save.ToJson());
}

class CustomSongs : public Library {
protected:
    CustomSongs() {
        // The harmonica member is initialised before this body runs, although it is declared
        // below. Its object is inactive, and imports must still be able to use the layout.
        harmonica.SetActive(false);
        harmonica.Add<Instruments::Harmonica::HarmonicaController>().layout =
            std::make_shared<HarmonicaLayoutSO>(HarmonicaLayoutSO::Default());
    }
    SceneObject& harmonica = NewObject("Harmonica");
};

TEST_F(CustomSongs, ANameMakesAFreeSongThatIsNeverCompleted) {
    EXPECT_EQ(game.CreateCustomSong(" \u3000"), nullptr);
    const SongDefinition* own = game.CreateCustomSong("  My tune ");
    ASSERT_EQ(game.CurrentSong(), own);
    EXPECT_EQ(own->displayName, "My tune");
    EXPECT_THAT(own->SegmentSeconds(), ElementsAre(240));
    // This records the song's single 240-second chapter, which would complete a library song.
    Record(0);
    EXPECT_TRUE(session.IsChapterRecorded(Harmonica, 0));
    EXPECT_FALSE(game.IsCompleted(own));
}

TEST_F(CustomSongs, AHummedMelodyCountsOnlyWithTheSwitchOn) {
    const Voice::HumTranscription hum{90, {Testing::NoteAt(0, 0, 1, 4)}};
    EXPECT_EQ(game.CreateCustomSong("Hum", &hum)->chart.has_value(),
              Voice::HumChartFeature::Enabled);
    EXPECT_EQ(session.IsChapterRecorded(Harmonica, 0), Voice::HumChartFeature::Enabled);
}

TEST_F(CustomSongs, AnImportedChartIsRecordedSlowlyAndPlayedBackAtItsOwnTempo) {
    // While recording, beat 11 falls 11 seconds in, one second a beat. The stored notes use 90
    // beats a minute, two thirds of a second a beat: three beats last 2 seconds, and beat 11 comes
    // 22/3 seconds after the 2.5-second intro.
    const SongDefinition* chart =
        game.ImportSharedSong({" ", SharedSongKind::Chart, 90, 0, {{0, 3, 1}, {11, 1, 1}}});
    EXPECT_EQ(chart->displayName, "Shared Song");
    EXPECT_EQ(chart->customizeSeconds, 22.5f);
    EXPECT_EQ(chart->ChapterBeatSeconds(0, 11), 11);
    EXPECT_THAT(
        session.GetNotes(Harmonica),
        ElementsAre(Testing::NoteLasting(2.5, 2), Testing::NoteLasting(2.5 + 22 / 3.0, 2 / 3.0)));
}

TEST_F(CustomSongs, AChartIsBakedWithTheIntroOfTheScenesSessionEvenBeforeItWakes) {
    session.Object().Destroy();
    Step();
    SceneObject& stage = NewObject("Stage");
    stage.SetActive(false);
    // The session's object is inactive, yet its one-second intro is used: at 60 beats a minute the
    // note at beat 0 is stored at 1 and lasts 2 seconds.
    stage.Add<Recording::RecordingSession>().introOutroSeconds = 1;

    ASSERT_NE(game.ImportSharedSong({"Hi", SharedSongKind::Chart, 60, 0, {{0, 2, 1}}}), nullptr);
    Recording::InstrumentTrack track;
    ASSERT_TRUE(game.Progress()->LoadTrack("custom_1", track));
    EXPECT_THAT(track.Notes, ElementsAre(Testing::NoteLasting(1, 2)));
}

TEST_F(CustomSongs, AnImportedTakeIsStoredIfThereIsAHarmonicaToPlayIt) {
    SharedSong take{"Take", SharedSongKind::Take, 0, 238, {{1, 2}}};
    EXPECT_EQ(game.ImportSharedSong(take)->customizeSeconds, 243);
    EXPECT_THAT(session.GetNotes(Harmonica), ElementsAre(Testing::NoteLasting(1, 2)));

    // Without a harmonica the song is still created, but as a free one of 240 seconds with no
    // recorded chapter and a warning. With one, the 238-second take gave 243.
    harmonica.Destroy();
    EXPECT_EQ(game.ImportSharedSong(take)->customizeSeconds, 240);
    EXPECT_FALSE(session.IsChapterRecorded(Harmonica, 0));
    EXPECT_EQ(log.At(Log::Level::Warning).size(), 1u);
}

TEST_F(CustomSongs, ADeletedSongReadsAsGoneAndTheFirstSongTakesItsPlace) {
    const Ref<SongDefinition> other = game.CreateCustomSong("A"),
                              current = game.CreateCustomSong("B");
    EXPECT_FALSE(game.DeleteCustomSong(&song));
    EXPECT_TRUE(game.DeleteCustomSong(other));
    EXPECT_FALSE(game.DeleteCustomSong(other));
    EXPECT_EQ(game.CurrentSong(), current.Get());

    // Deleting the current song in the middle of a take must also end that take.
    session.BeginTake(Harmonica, 0);
    EXPECT_TRUE(game.DeleteCustomSong(current));
    EXPECT_FALSE(current);
    EXPECT_EQ(game.CurrentSong(), &song);
    EXPECT_EQ(session.State(), Recording::RecordingState::Idle);
    EXPECT_TRUE(game.Progress()->CustomSongs().empty());
}

}  // namespace
}  // namespace Velmora::Game
