#include "engine/platform/Files.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using testing::HasSubstr;

class DamagedSave : public Playthrough {
protected:
    void StartOn(std::string_view saveMember) {
        game.Quit();
        Files::WriteAtomically(game.device.dataFolder / "preferences.json",
                               fmt::format(R"({{"Tolvane.Save": {}}})", saveMember));
        game.Restart();
    }
    bool Told() const { return game.Shows("Save Toast"); }
};

TEST_F(DamagedSave, ThePlayerIsToldOnceWhereItWasCopiedAndKeepsWhatCouldBeRead) {
    const std::string copy = Files::ForPeople(game.device.dataFolder / "save.damaged-1.json");
    // An object in place of the text; its list of completed songs is a string.
    StartOn(R"({"openingSeen": true, "tutorialChapterDone": 99, "completed": "happy_birthday",
                "customSongs": [{"id": "custom_1", "displayName": "Kept"}], "customSongSeq": 1})");
    game.WaitUntil([&] { return Told(); }, 5);
    EXPECT_EQ(game.TextOf("Save Toast"),
              "Part of your saved progress could not be read. All of it is kept in " + copy + ".");
    EXPECT_TRUE(game.CanChoose("Kept"));
    game.Choose("Kept");
    game.Wait(13);
    EXPECT_FALSE(Told());
    game.Restart();
    game.Wait(5);
    EXPECT_FALSE(Told());
    EXPECT_TRUE(game.CanChoose("Kept"));

    // A number: nothing of it can be read. It is said after the opening, over the tutorial.
    StartOn("42");
    game.WaitUntil([&] { return Told() && game.TutorialPage() == "welcome"; }, 5);
    EXPECT_EQ(game.TextOf("Save Toast"),
              "Your saved progress could not be read, so the game starts afresh. It is kept in " +
                  Files::ForPeople(game.device.dataFolder / "save.damaged-2.json") + ".");
    EXPECT_EQ(Files::Read(game.device.dataFolder / "save.damaged-2.json"), "42");
    game.Wait(13);
    EXPECT_FALSE(Told());
}

}  // namespace
}  // namespace Velmora::Testing
