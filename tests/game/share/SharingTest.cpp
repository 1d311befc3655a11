/*
 * Follows songs out of one library and into another, by clipboard text and by the picture of a
 * card. Most tests run in the simulated game: Sharing sets the device's clipboard, taps Import and
 * reads the toast, or holds a row to reach Share. Listen() records note events, so that a take and
 * its imported copy can be compared by ear. The last test repeats the trip on a desktop with the
 * system clipboard and mouse.
 */
#include "engine/platform/ImageFile.h"
#include "game/core/EventBus.h"
#include "game/progress/GameManager.h"
#include "game/screens/SongShareUi.h"
#include "game/songcode/SongShare.h"
#include "support/FullDisk.h"
#include "support/Playthrough.h"
#include "support/QrPictures.h"
#include "support/RealGame.h"
#include "support/SharedSongs.h"

namespace Velmora::Testing {
namespace {

using namespace Songs::Share;
using Game::GameManager;
using Recording::RecordingState;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Sharing : public Playthrough {
protected:
    Sharing() { game.StartAsRegular(); }

    /// Returns the message.
    std::string Import(std::string clipboard) {
        // The clipboard must be filled before the tap, which is when Import reads it. An empty
        // result means that no toast is showing.
        game.device.clipboard = std::move(clipboard);
        game.Tap(game.LibraryRow("Import"));
        return game.Shows("Share Toast") ? game.TextOf("Share Toast") : "";
    }
    void ShareFromTheLibrary(std::string_view name) {
        const int finger = game.Press(game.PointOn(game.LibraryRow(name)));
        // Long enough for the action menu, which opens for the player's own songs and not for
        // built-in ones.
        game.Wait(0.8);
        game.Release(finger);
        game.Tap("Action Menu/Share");
    }
    /// Every start and stop of a note, with its seconds from the first.
    std::vector<std::pair<std::string, double>> Listen() {
        struct Ear : Tracked {
            void OnNote(const Core::PerformanceNoteEvent& e) {
                // Times count from the first event, so the silence before it does not matter when
                // two playbacks are compared.
                if (heard.empty()) first = Time::Now();
                heard.emplace_back(e.AudioEvent, Time::Now() - first);
            }
            std::vector<std::pair<std::string, double>> heard;
            double first = 0;
        } ear;
        Core::EventBus::Subscribe(&ear, &Ear::OnNote);
        game.HearPlayback();
        return ear.heard;
    }
    // Announces recorder states without playing or recording anything, which lets a test put them
    // in any order at once.
    static void Report(std::initializer_list<RecordingState> states) {
        for (RecordingState state : states) {
            Core::EventBus::Publish(Recording::RecordingStateChangedEvent{state});
        }
    }
};

TEST_F(Sharing, AFriendImportsARecordedSongAndHearsTheSameNotes) {
    game.NameNewSong("For You");
    game.Tap("Record");
    game.Wait(3);
    for (int hole : {5, 7, 6, 9}) {
        // Space is down for hole 6 alone and let go before hole 9, so the take mixes notes with
        // and without it.
        game.SetKey(Key::Space, hole == 6);
        const int finger = game.Press(fmt::format("Hole {}", hole));
        // The lengths differ, 0.25, 0.35, 0.3 and 0.45 seconds, so swapped or evened-out notes
        // would show.
        game.Wait(0.05 * hole);
        game.Release(finger);
        game.Wait(0.2);
    }
    game.Tap("Record Toggle");
    game.Wait(2);
    if (game.Shows("Back")) game.Tap("Back");
    game.Wait(2);
    const auto played = Listen();
    // Four notes, each with a start and a stop.
    ASSERT_EQ(played.size(), 8u);

    EXPECT_EQ(game.TextOf("Share Prompt"),
              "Like this take? Send \"\u2068For You\u2069\" to a friend");
    game.Tap("Share Prompt/Share");
    EXPECT_EQ(game.TextOf("Share Popup/Title"), "For You");
    const std::string folder = Files::ForPeople(game.device.dataFolder);
    EXPECT_THAT(game.TextOf("Share Popup/Status"), HasSubstr("in the folder " + folder + ","));
    game.Tap("Save Card");
    EXPECT_FALSE(game.Shows("Share Popup"));
    EXPECT_THAT(game.TextOf("Share Toast"), HasSubstr("saved in the folder " + folder + ","));
    const std::string code = game.device.clipboard;
    const auto card =
        ImageFile::Decode(Files::Read(game.device.dataFolder / "For You.png").value());
    // The picture and the copied text must carry the same bytes, as read by an independent
    // decoder.
    EXPECT_EQ(ReadWithZbar(card.value()), SongShare::FromText(code));

    game.Quit();
    const TempFolder friendsFolder;
    // A fresh data folder makes the second start a different player, with no trace of the first
    // one's songs.
    game.device.dataFolder = friendsFolder.Get();
    game.StartAsRegular();
    EXPECT_THAT(Import("Listen to this! " + code + "\n"), HasSubstr("Added “\u2068For You\u2069”"));
    EXPECT_FALSE(game.Shows("Song List"));
    const auto heard = Listen();
    ASSERT_EQ(heard.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(heard[i].first, played[i].first);
        // Names of events must match exactly, but their times may differ by up to 0.04 seconds.
        EXPECT_NEAR(heard[i].second, played[i].second, 0.04);
    }

    EXPECT_EQ(Import(code), "“\u2068For You\u2069” is already in your library.");
    // A refused import leaves the list open, whereas the successful one above closed it.
    EXPECT_TRUE(game.Shows("Song List"));
    // The game must stop before friendsFolder goes out of scope, since it keeps its data there.
    game.Quit();
}

TEST_F(Sharing, AClipboardWithoutASongOrWithFarTooMuchGetsAMessageThatStaysThreeSeconds) {
    EXPECT_EQ(Import(""), "No share code on the clipboard.");
    EXPECT_EQ(Import(std::string(8'000'000, 'K')), "No share code on the clipboard.");
    // Lets most of the earlier message's time run out, so the later ones must start their own
    // three seconds.
    game.Wait(2);
    EXPECT_EQ(Import("KZ1:" + std::string(2000, 'A')), "This is not a harmonica song card.");
    // Both fillers get the same answer, so length is judged before the content.
    for (const char filler : {'A', '?'}) {
        EXPECT_EQ(Import("KZ1:" + std::string(8'000'000, filler)),
                  "The share code on the clipboard is too long to be a song's.");
    }
    EXPECT_TRUE(game.Shows("Song List"));
    game.Wait(0.1);
    const Rect list = game.Find("Song List/Panel").Get<UiRect>()->ScreenRect();
    const Rect toast = game.Find("Share Toast").Get<UiRect>()->ScreenRect();
    EXPECT_GT(toast.min.x, list.max.x) << "beside the list, not over its rows";
    // With the 0.1 above this makes 2.9 seconds, still showing; the next wait reaches 3.1, when it
    // must be gone.
    game.Wait(2.8);
    EXPECT_TRUE(game.Shows("Share Toast"));
    game.Wait(0.2);
    EXPECT_FALSE(game.Shows("Share Toast"));
    EXPECT_THAT(GameManager::Instance()->CustomSongs(), testing::IsEmpty());
}

TEST_F(Sharing, AStrangersNameIsOnlyTextOnOneLineAndAFailedSaveKeepsThePopup) {
    // Controls, line breaks and turns of direction go; letters, marks and joiners stay.
    const std::string name = std::string("../<b>{0}\0\a\n", 12) +
                             "\u202eevil.exe\u202c \u200fRTL\u202b\u0085क्\u200dष\u200c\xFF";
    // Each run with a line break in it shrinks to one space, and the invalid last byte turns into
    // U+FFFD.
    const std::string kept = "../<b>{0} evil.exe \u200fRTL क्\u200dष\u200c\uFFFD";
    EXPECT_EQ(Import(TextCodeOf(SharedChart(name, 5))),
              "Added “\u2068" + kept + "\u2069” - follow the falling notes and play it yourself.");
    EXPECT_EQ(GameManager::Instance()->CurrentSong()->displayName, kept);
    // The quotes are escaped because the song is stored as JSON text inside a JSON string.
    EXPECT_THAT(Files::Read(game.device.dataFolder / "preferences.json").value_or(""),
                AllOf(HasSubstr(R"(\"displayName\":\")" + std::string("../<b>{0} evil.exe")),
                      Not(HasSubstr(R"(\\u0000)")), Not(HasSubstr("\u202e"))));
    ShareFromTheLibrary(kept);
    {
        // The disk is full for this block only, so the later Send() can write its file.
        const FullDisk full;
        game.Tap("Save Card");
    }
    EXPECT_EQ(game.TextOf("Share Toast"), "Could not save the card.");
    // A failed save leaves no half-written picture behind.
    EXPECT_THAT(game.device.folder.FilesNamed(".png"), testing::IsEmpty());
    game.DrawFrame();

    SongShareUi::Active()->Send();
    EXPECT_FALSE(game.Shows("Share Popup"));
    // The slash becomes an underscore in the file name, so the card lands in the data folder and
    // not in its parent.
    EXPECT_EQ(game.device.folder.FilesNamed(".._<b>{0} evil.exe").size(), 1u);

    // So too for a name that the player types.
    game.NameNewSong("My\u202e \u2066song\u2069");
    EXPECT_EQ(GameManager::Instance()->CurrentSong()->displayName, "My song");
}

TEST_F(Sharing, ASongThatLastsForYearsCanBeImportedHeardAndRecorded) {
    for (SharedSong song : {SharedChart("Chart", 50), SharedTake("Take", 50)}) {
        // Stretches the first note, the start of the last one and the total to two billion
        // seconds, about 63 years.
        song.notes.front().length = song.notes.back().start = song.seconds = 2e9f;
        EXPECT_THAT(Import(TextCodeOf(song)), HasSubstr("Added"));
        game.HearPlayback(4);
        // After a restart the song comes from storage, so its huge times must survive saving and
        // loading too.
        game.Restart();
        game.Choose(song.name);
        game.Tap("Record");
        // The song already holds notes, so recording asks before it replaces them.
        game.Tap("Overwrite Dialog/Confirm");
        game.Wait(4);
        game.DrawFrame();
        game.Restart();
    }
}

TEST_F(Sharing, IsOfferedOnlyAfterHearingOutASongThatCanBeShared) {
    using enum RecordingState;
    game.Choose("Happy Birthday");
    // Built-in songs are not offered for sharing, even when heard to the end.
    Report({Playing, Idle});
    game.NameNewSong("Empty");
    Report({Playing, Idle});
    ShareFromTheLibrary("Empty");
    EXPECT_THAT(game.TextOf("Share Toast"), HasSubstr("Nothing recorded yet"));
    Import(TextCodeOf(SharedChart("Tune", 5)));
    // Neither the end of a recording, nor a stop from pause, nor a repeated Idle counts as hearing
    // a song out; that takes Playing followed directly by Idle.
    Report({Recording, Idle, Playing, Paused, Idle, Idle});
    EXPECT_FALSE(game.Shows("Share Prompt"));

    Report({Playing, Idle});
    // The prompt stays for about eight seconds: there at 7.9, gone at 8.1.
    game.Wait(7.9);
    EXPECT_TRUE(game.Shows("Share Prompt"));
    game.Wait(0.2);
    EXPECT_FALSE(game.Shows("Share Prompt"));

    ShareFromTheLibrary("Tune");
    // While the share popup is open, a finished playback raises no prompt on top of it.
    Report({Playing, Idle});
    EXPECT_FALSE(game.Shows("Share Prompt"));
    game.Tap("Share Popup/Close");
    EXPECT_FALSE(game.Shows("Share Popup"));
}

TEST(RealSharing, ASongComesInByTheSystemClipboardAndGoesOutAgainWithItsCard) {
    RealGame game(true);
    const std::string code = TextCodeOf(SharedChart("Gift", 4));
    const auto message = game.desktop.Copy("A song for you: " + code);
    game.Click("Library", "Import");
    // Goes by the saved data, since the import is complete only once the song is stored.
    game.Click("Import", [&] { return game.Saved().find("Gift") != std::string::npos; });

    // The imported song follows the five built-in ones, hence number 06.
    game.Click("Library/Icon", "Song 06");
    game.PointAt("Song 06");
    game.desktop.Run({"xdotool", "mousedown", "1"});
    // The button stays down until the menu appears, so the long press needs no fixed time.
    game.Await("Action Menu/Share/Icon");
    game.desktop.Run({"xdotool", "mouseup", "1"});
    game.Click("Action Menu/Share/Icon", "Save Card/Icon");
    const Path file = game.desktop.DataFolder() / "Gift.png";
    game.Click("Save Card/Icon", [&] { return std::filesystem::exists(file); });

    // The message is let go once the game has the clipboard, which the display hears a frame later.
    message->Wait();
    EXPECT_EQ(game.desktop.Run({"xclip", "-o", "-selection", "clipboard"}), code);
    EXPECT_EQ(ReadWithZbar(ImageFile::Decode(Files::Read(file).value()).value()),
              SongShare::FromText(code));
}

}  // namespace
}  // namespace Velmora::Testing
