/*
 * Plays the game while its data folder cannot be written, once with a full disk and once with a
 * read-only folder, and checks that play goes on, that the last good save survives and that the
 * player is told. WhileUnwritable brings the trouble about around a piece of play, then checks
 * that the log holds failures and that they give the expected reason. What is kept in memory has
 * to be read before a restart, and what is on disk after one. A last test, without the parameter,
 * covers a data folder that is a link to nowhere.
 */
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "support/FullDisk.h"
#include "support/Listening.h"
#include "support/Playthrough.h"
#include "support/ReadOnlyFolder.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using testing::AllOf;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* Unlocked =
    R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy","jasmine_flower"])";

enum class Trouble { Full, ReadOnly };

class UnwritableDisk : public Playthrough, public testing::WithParamInterface<Trouble> {
protected:
    UnwritableDisk() { game.frameSeconds = 1.0 / 30; }

    // The play passed in must cause at least one failed write, because an empty failure log fails
    // the check. The inner block ends the trouble before the log is examined, and the log is
    // cleared at the end, so the failures expected here do not count against what follows.
    void WhileUnwritable(const std::function<void()>& play) {
        {
            std::optional<FullDisk> full;
            std::optional<ReadOnlyFolder> readOnly;
            if (GetParam() == Trouble::Full) full.emplace();
            if (GetParam() == Trouble::ReadOnly) readOnly.emplace(game.device.dataFolder);
            play();
        }
        // Part of the system's own error text, which tells whether the write failed for the reason
        // that was set up.
        const char* reason = GetParam() == Trouble::Full ? "too large" : "Permission denied";
        EXPECT_THAT(game.log.Failures(),
                    AllOf(Not(IsEmpty()),
                          Each(AllOf(HasSubstr("[Preferences] Could not"), HasSubstr(reason)))));
        game.log.Clear();
    }

    void RecordChapter() {
        game.Tap("Record");
        game.FollowTheChart();
    }
    static bool IsRecorded(int chapter) {
        return RecordingServices::Session()->IsChapterRecorded(Core::InstrumentId::Harmonica,
                                                               chapter);
    }
    // Maps each path to its contents, so that comparing two results also reveals files that were
    // added or removed. A file that cannot be read is kept with an empty optional.
    std::map<Path, std::optional<std::string>> DataFiles() const {
        std::map<Path, std::optional<std::string>> files;
        for (const Path& path : game.device.folder.FilesNamed("")) files[path] = Files::Read(path);
        return files;
    }
};

TEST_P(UnwritableDisk, TheGamePlaysOnAndKeepsTheLastGoodSave) {
    game.StartAsRegular(Unlocked);
    game.Choose("Auld Lang Syne");
    RecordChapter();
    const auto saved = DataFiles();

    bool heldInMemory = false;
    float level = 0;
    WhileUnwritable([&] {
        RecordChapter();
        // Read before the restart below, which drops whatever did not reach the disk.
        heldInMemory = IsRecorded(1);
        RecordingServices::Session()->SeekTo(RecordingServices::Clock()->GetChapter(1).start);
        level = LevelOf(game.HearPlayback(2));
        game.Tap("Play");
        game.NameNewSong("Unsaved");
        game.Tap("Next Environment");
        game.Wait(2);
        // Restarts and chooses the song again while the disk is still unwritable, so the state
        // checked at the end was loaded from the last good save: chapter 0 is there, chapter 1 is
        // not.
        game.Restart();
        game.Choose("Auld Lang Syne");
    });

    EXPECT_TRUE(heldInMemory);
    EXPECT_GT(level, -35);
    EXPECT_EQ(DataFiles(), saved);
    EXPECT_TRUE(IsRecorded(0));
    EXPECT_FALSE(IsRecorded(1));
}

TEST_P(UnwritableDisk, ATakeIsSavedAfterAllOnceTheDiskRecovers) {
    game.StartAsRegular(Unlocked);
    game.Choose("Auld Lang Syne");
    WhileUnwritable([&] { RecordChapter(); });

    // Nothing but this restart follows the recovery, so the take that failed to save must have
    // been written by the time the song is chosen again.
    game.Restart();
    game.Choose("Auld Lang Syne");
    EXPECT_TRUE(IsRecorded(0));
}

TEST_P(UnwritableDisk, AFirstStartGetsThroughTheOpening) {
    WhileUnwritable([&] { game.Restart(); });
    // The opening counts as seen in memory although no data file could be created.
    EXPECT_TRUE(Game::GameManager::SavedGame()->OpeningSeen());
    EXPECT_THAT(DataFiles(), IsEmpty());
}

TEST_P(UnwritableDisk, ThePlayerIsToldAfterTheTakeAtMostOnceAMinuteUnlessItWasSavedInBetween) {
    game.StartAsRegular(Unlocked);
    game.Choose("Auld Lang Syne");
    // SetLastSong serves below as a small change that sets off a save at a chosen moment.
    Game::IProgressStore& saved = *Game::GameManager::SavedGame();
    const char* failure = GetParam() == Trouble::Full
                              ? "Could not save your progress: the disk is full."
                              : "Could not save your progress: the disk is read-only.";
    const auto told = [&] { return game.Shows("Save Toast"); };
    WhileUnwritable([&] {
        game.Tap("Record");
        game.WaitUntil(
            [] { return RecordingServices::Session()->State() == RecordingState::Recording; });
        saved.SetLastSong("in the take");
        game.Wait(1);
        // The save has already failed, but the notice is held back so that it does not disturb the
        // take.
        EXPECT_FALSE(told());
        game.WaitUntil(
            [] { return RecordingServices::Session()->State() != RecordingState::Recording; }, 120);
        game.Step();
        EXPECT_TRUE(told());
        EXPECT_EQ(game.TextOf("Save Toast"), failure);

        game.Wait(5);
        EXPECT_FALSE(told());
        // This failure comes about 5 s after the notice, within the minute, and stays unannounced.
        // The one after the 60 s wait is outside it and is shown again.
        saved.SetLastSong("soon after");
        game.Wait(1);
        EXPECT_FALSE(told());
        game.Wait(60);
        saved.SetLastSong("a minute later");
        game.Step();
        EXPECT_TRUE(told());
    });
    // Lets the last failure notice disappear first, so that the toast seen next can only come from
    // the save that succeeds.
    game.Wait(5);
    saved.SetLastSong("saved");
    game.Step();
    EXPECT_TRUE(told());
    EXPECT_EQ(game.TextOf("Save Toast"), "Saved.");

    // A failure after a success is told at once, however soon it comes.
    game.Wait(5);
    WhileUnwritable([&] {
        saved.SetLastSong("failed again");
        game.Step();
        EXPECT_TRUE(told());
        EXPECT_EQ(game.TextOf("Save Toast"), failure);
    });
}

using DataFolderLink = Playthrough;

TEST_F(DataFolderLink, ThatLeadsNowhereIsNamedWithWhereItLeads) {
    const Path link = game.device.folder.Get() / "Tolvane",
               gone = game.device.folder.Get() / "gone";
    // A symbolic link can be made to a target that does not exist, which is the state wanted here.
    std::filesystem::create_directory_symlink(gone, link);
    game.device.dataFolder = link;
    game.Restart();
    game.WaitUntil([&] { return game.Shows("Save Toast"); });
    EXPECT_EQ(game.TextOf("Save Toast"), "Could not save your progress: " + Files::ForPeople(link) +
                                             " is a link to " + Files::ForPeople(gone) +
                                             ", which does not exist.");
    // The log gives the plain paths, the toast the ones that ForPeople makes for display.
    EXPECT_THAT(game.log.Failures(),
                AllOf(Not(IsEmpty()), Each(HasSubstr(link.string() + " is a symbolic link to " +
                                                     gone.string() + ", which does not exist"))));
    // Done here and not left to the end of the fixture, so that the failure it logs can be cleared
    // as well.
    game.Quit();  // which tries once more
    game.log.Clear();
}

// The empty first argument leaves the test names without a prefix, and the last one ends them in
// Full or ReadOnly.
INSTANTIATE_TEST_SUITE_P(, UnwritableDisk, testing::Values(Trouble::Full, Trouble::ReadOnly),
                         [](const auto& info) {
                             return info.param == Trouble::Full ? "Full" : "ReadOnly";
                         });

}  // namespace
}  // namespace Velmora::Testing
