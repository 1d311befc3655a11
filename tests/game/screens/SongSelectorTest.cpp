/*
 * Plays the song list as a player would, with simulated taps, presses and typing, then reads back
 * labels, colours and the songs that GameManager holds. Library starts each test as a regular
 * player; Rows() turns the list into strings and Hold() makes the long press that can bring up a
 * song's actions. The list closes shortly after a row is chosen, so several tests wait before they
 * ask whether it is open. Some tests change GameManager or the selector directly, to reach states
 * that taps alone would not.
 */
#include "game/screens/SongSelector.h"

#include "game/localization/LocalizationSettings.h"
#include "game/progress/GameManager.h"
#include "game/screens/FakeTutorial.h"
#include "game/screens/SongShareUi.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using namespace testing;
using Game::GameManager;
using UI::SongSelector;

class Library : public Playthrough {
protected:
    // With the first song completed the second is unlocked, while songs 03 to 05 stay locked.
    void SetUp() override { game.StartAsRegular(R"("completed":["happy_birthday"])"); }

    static GameManager& Manager() { return *GameManager::Instance(); }
    static SongSelector& Selector() { return *SongSelector::Active(); }

    /// Opens the list if need be.
    std::vector<std::string> Rows() {
        game.LibraryRow("New Song");
        std::vector<std::string> rows;
        for (SceneObject* row : game.Find("Rows").Children()) {
            // A hidden number label adds nothing, so a song reads "01 Happy Birthday" but the last
            // rows read just "New Song" and "Import".
            const SceneObject& number = *row->FindChild(SongSelector::NumberLabel);
            rows.push_back((number.ActiveSelf() ? number.Get<Text>()->text + " " : "") +
                           row->FindChild(SongSelector::NameLabel)->Get<Text>()->text);
        }
        return rows;
    }
    // The slip comes before the wait, so the finger spends the whole hold at the slipped point.
    void Hold(std::string_view song, double seconds, Vec2 slip = Vec2(0)) {
        const Vec2 point = game.PointOn(game.LibraryRow(song));
        const int finger = game.Press(point);
        game.Move(finger, point + slip);
        game.Wait(seconds);
        game.Release(finger);
    }
};

TEST_F(Library, ListsEverySongAndSelectsOnlyUnlockedOnes) {
    EXPECT_EQ(game.TextOf("Library"), "Library");
    EXPECT_FALSE(game.Shows("Recording Bar"));
    const Graphic& prompt = *game.Find("Library Prompt").Get<Graphic>();
    // Compared only for a difference after a few steps, since the pulse may be rising or falling.
    const float glow = prompt.color.a;
    game.Step(3);
    EXPECT_NE(prompt.color.a, glow);

    EXPECT_THAT(Rows(), ElementsAre("01 Happy Birthday", "02 Twinkle, Twinkle, Little Star",
                                    "03 Ode to Joy (Locked)", "04 Jasmine Flower (Locked)",
                                    "05 Auld Lang Syne (Locked)", "New Song", "Import"));
    game.Tap("Song 03");
    EXPECT_FALSE(Manager().CurrentSong());

    game.Tap("Song 01");
    game.Wait(0.1);
    // The list is still there 0.1 seconds after the first choice, so this second tap counts and
    // replaces it.
    game.Tap("Song 02");
    game.Wait(0.1);
    EXPECT_EQ(game.Find("Song 02/Face").Get<Image>()->color, Selector().selectedBackgroundColor);
    EXPECT_NE(game.Find("Song 01/Face").Get<Image>()->color, Selector().selectedBackgroundColor);
    game.Wait(0.1);
    EXPECT_FALSE(Selector().IsOpen());
    EXPECT_EQ(game.TextOf("Library"), "Twinkle, Twinkle, Little Star");
    EXPECT_FALSE(prompt.Enabled());
}

TEST_F(Library, FollowsAChangeOfLanguage) {
    Rows();
    Game::LocalizationSettings::Current()->SelectLocale("zh-Hans");
    EXPECT_EQ(game.TextOf("Library"), "曲库");
    // The open list translates its song rows at once, but the "New Song" row keeps its text until
    // the list is closed and opened again.
    EXPECT_THAT(Rows(), IsSupersetOf({"03 欢乐颂（未解锁）", "New Song"}));
    game.Tap("Library");
    EXPECT_THAT(Rows(), Contains("新建歌曲"));
    // Rows are looked up by a fixed name, not by the text they show, so "New Song" still finds the
    // translated row.
    game.Choose("New Song");
    EXPECT_EQ(game.TextOf("Naming Dialog/Cancel"), "取消");
}

TEST_F(Library, NamesANewSong) {
    game.Choose("New Song");
    // An ASCII space and an ideographic one: they count as two characters, yet a name of nothing
    // but blanks is refused and the dialog stays open.
    game.Type(" \u3000");
    game.Tap("Naming Dialog/Confirm");
    EXPECT_EQ(game.TextOf("Name Count"), "2/25");
    game.Tap("Naming Dialog/Cancel");
    EXPECT_THAT(Manager().CustomSongs(), IsEmpty());
    EXPECT_FALSE(game.device.textInputOpen);

    game.Choose("New Song");
    // The limit counts characters, not bytes. The leading space uses up one of the 25 and is
    // trimmed on confirming, so the stored name has 24.
    game.Type(" 小猫 and the very long afternoon");
    EXPECT_EQ(game.TextOf("Name Count"), "25/25");
    game.SetKey(Key::Enter, true);
    EXPECT_FALSE(Selector().IsOpen());
    EXPECT_EQ(game.TextOf("Library"), "小猫 and the very long aft");
}

TEST_F(Library, AFullLibraryScrollsAndTakesNoMore) {
    for (int i = 1; i <= GameManager::MaxCustomSongs; ++i) {
        Manager().CreateCustomSong(fmt::format("Tune {}", i));
    }
    // Five built-in songs come first, so the twentieth song of the player's own is number 25.
    EXPECT_THAT(Rows(), IsSupersetOf({"25 Tune 20", "New Song (Full)", "Import (Full)"}));
    game.Tap("New Song");
    EXPECT_FALSE(game.Shows("Naming Dialog"));
    EXPECT_EQ(game.Find("New Song/Icon").Get<Image>()->color.a, 0.45f);
    game.Choose("Tune 9");
    EXPECT_EQ(game.TextOf("Library"), "Tune 9");
}

TEST_F(Library, OnlyALongStillPressOnYourOwnSongOpensItsActions) {
    game.NameNewSong("Mine");
    // Each row fails one condition: too short a press, too far a slip, or a song that is not the
    // player's own. All three then act as a plain tap that selects and closes.
    const std::tuple<const char*, double, float> ordinary[] = {
        {"Mine", 0.5, 0}, {"Mine", 0.7, 25}, {"Happy Birthday", 0.7, 0}};
    for (const auto& [song, seconds, slip] : ordinary) {
        Hold(song, seconds, {slip, 0});
        game.Wait(0.2);
        EXPECT_FALSE(Selector().IsOpen()) << song << " " << seconds;
    }

    // A slip of 15 is still forgiven where 25 was not. The title below stays on the previous song
    // because a long press does not select.
    Hold("Mine", 0.7, {15, 0});
    EXPECT_EQ(game.TextOf("Action Menu/Title"), "Mine");
    EXPECT_EQ(game.TextOf("Library"), "Happy Birthday");
    game.Tap("Action Menu/Delete");
    // The two escapes are Unicode isolates, which keep a right-to-left name from reordering the
    // sentence around it.
    EXPECT_EQ(game.TextOf("Delete Dialog/Message"), "Delete \"\u2068Mine\u2069\"?");
    game.Tap("Delete Dialog/Cancel");
    EXPECT_THAT(Manager().CustomSongs(), SizeIs(1));

    // Without an action menu the long press leads straight to the delete question.
    Selector().actionPopup = nullptr;
    Hold("Mine", 0.7);
    game.Tap("Delete Dialog/Confirm");
    EXPECT_THAT(Manager().CustomSongs(), IsEmpty());
}

TEST_F(Library, ADoubleTapOnDeleteOnlyAsks) {
    game.NameNewSong("Mine");
    Hold("Mine", 0.7);
    // The point is worked out once, while the menu is up, so the second tap falls on whatever the
    // dialog shows there and must not confirm.
    const Vec2 point = game.PointOn(game.Find("Action Menu/Delete"), {0.8f, 0.02f});
    game.Tap(point);
    game.Tap(point);
    EXPECT_TRUE(game.Shows("Delete Dialog"));
    EXPECT_THAT(Manager().CustomSongs(), SizeIs(1));
}

TEST_F(Library, WhateverPointsAtADeletedSongFindsItGone) {
    const auto deleteIt = [] { Manager().DeleteCustomSong(Manager().CustomSongs().front()); };
    game.NameNewSong("Row");
    SceneObject& row = game.LibraryRow("Row");
    deleteIt();
    game.Tap(row);
    game.Wait(0.2);

    for (const char* action : {"Action Menu/Share", "Action Menu/Delete"}) {
        game.NameNewSong("Menu");
        Hold("Menu", 0.7);
        deleteIt();
        game.Tap(action);
        EXPECT_FALSE(Selector().IsOpen()) << action;
    }

    game.NameNewSong("Question");
    Hold("Question", 0.7);
    game.Tap("Action Menu/Delete");
    deleteIt();
    // This song takes the deleted one's place in the list. Confirming must not remove it instead,
    // as it would if the question remembered a position.
    Manager().CreateCustomSong("Bystander");
    game.Tap("Delete Dialog/Confirm");
    EXPECT_THAT(Manager().CustomSongs(), SizeIs(1));
}

TEST_F(Library, OpensOnlyInAQuietOverview) {
    // Closes again after looking, so that each call starts from a closed list.
    const auto opens = [] {
        Selector().OpenForTutorial();
        const bool open = Selector().IsOpen();
        Selector().Close();
        return open;
    };
    game.NameNewSong("Mine");
    game.Tap("Record");
    game.Wait(1);
    game.Tap("Hole 5");
    EXPECT_FALSE(opens());
    game.Tap("Back");
    game.Wait(1);
    game.Tap("Play");
    EXPECT_FALSE(opens());
    game.Tap("Play");
    EXPECT_TRUE(opens());

    auto& tutorial = NewObject("Tutorial").Add<FakeTutorial>();
    // Ends with false, so the refusal after "Enter" comes from leaving the overview and not from
    // the tutorial.
    for (bool listens : {true, false}) {
        tutorial.listens = listens;
        game.Step();
        EXPECT_NE(Selector().mainButton->interactable, listens);
        EXPECT_NE(opens(), listens);
    }
    game.Tap("Enter");
    game.Wait(1);
    EXPECT_FALSE(opens());
}

TEST_F(Library, MakesDoWithoutItsSpritesOrAShareScreen) {
    for (auto* screen : FindAll<Songs::Share::SongShareUi>()) screen->SetEnabled(false);
    SongSelector& selector = Selector();
    selector.addIcon = selector.importIcon = selector.addBackground = nullptr;
    // The signs stand in the number label, which takes over when a row has no icon.
    EXPECT_THAT(Rows(), IsSupersetOf({"+ New Song", "↓ Import"}));

    const Bitmap& fill = game.Find("Import/Face").Get<Image>()->sprite->texture->Pixels();
    // The substitute background has rounded corners: the corner pixel is clear, and 24 pixels
    // along the edge it is solid.
    EXPECT_EQ(fill.At(0, 0).a, 0);
    EXPECT_EQ(fill.At(0, 24).a, 255);
    game.Tap("Import");
    EXPECT_EQ(game.log.Count("SongShareUi"), 1);
}

}  // namespace
}  // namespace Velmora::Testing
