/*
 * Walks through the library, recording, overwrite and save-notice screens and saves a picture at
 * each stop. Every test runs once per `Setting`, so the same steps are pictured in two languages
 * and several screen shapes. The setting's suffix keeps the files of one run from replacing those
 * of another. The steps build on each other: a dialog opened for one picture is often the starting
 * point of the next.
 */
#include "game/progress/GameManager.h"
#include "support/FullDisk.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

struct Setting {
    std::string suffix;
    std::string language;
    int width;
    int height;
};

class ScreenShots : public Playthrough, public testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        // Language and size are set first, so that the game starts with them.
        game.device.language = GetParam().language;
        game.device.Resize(GetParam().width, GetParam().height);
        game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle"])");
    }
    void Shot(const std::string& name) {
        game.Wait(0.4);
        // "library" becomes "library-zh" in the Chinese setting and stays "library" in the first
        // one.
        game.Shot(name + GetParam().suffix);
    }
    bool Chinese() const { return GetParam().language == "zh-CN"; }
};

TEST_P(ScreenShots, Library) {
    Shot("library-prompt");
    game.Choose("New Song");
    game.Type(Chinese() ? "小猫的摇篮曲" : "Lullaby for Mochi");
    Shot("naming");
    game.Tap("Naming Dialog/Confirm");
    game.Choose("Twinkle, Twinkle, Little Star");
    game.Tap("Library");
    Shot("library");
    game.device.clipboard = "";
    game.Tap(game.LibraryRow("Import"));
    Shot("library-toast");
    // The toast has to be gone before the next picture; the wait throws if it is still there after
    // 4 s.
    game.WaitUntil([&] { return !game.Shows("Share Toast"); }, 4);

    const int finger = game.Press("Song 06");
    // Held down rather than tapped, since the action menu used below comes from a long press.
    game.Wait(0.7);
    game.Release(finger);
    Shot("song-actions");
    game.Tap("Action Menu/Delete");
    Shot("song-delete");
}

TEST_P(ScreenShots, RecordingBar) {
    game.Choose("Twinkle, Twinkle, Little Star");
    game.Tap("Record");
    game.Wait(2.5);
    // Ten notes of 0.35 s with gaps of 0.2 s fill about 5.5 s of the take.
    for (int hole : {5, 5, 7, 7, 8, 8, 7, 6, 6, 5}) {
        const int finger = game.Press(fmt::format("Hole {}", hole));
        game.Wait(0.35);
        game.Release(finger);
        game.Wait(0.2);
    }
    game.Tap("Pause");
    Shot("take-paused");
    game.Tap("Back");
    game.Wait(1);
    game.Tap("Play");
    Shot("not-recorded");
    game.Tap("Play");
    game.Tap("Chapter 1");
    game.Wait(3);
    Shot("recording-bar");
    game.Tap("Record");
    Shot("overwrite");
    game.Tap("Overwrite Dialog/Cancel");
    game.Tap("Enter");
    game.Wait(1);
    Shot("free-play");
}

TEST_P(ScreenShots, SaveNotice) {
    game.Choose("Twinkle, Twinkle, Little Star");
    {
        // Lives until the closing brace, so the later save of "saved" runs without it.
        const FullDisk full;
        Game::GameManager::SavedGame()->SetLastSong("unsaved");
    }
    game.log.Clear();
    Shot("save-failed");
    game.Tap("Enter");
    game.Wait(4);
    Game::GameManager::SavedGame()->SetLastSong("saved");
    Shot("saved-in-close-up");
}

// The index names the runs Screen0 to Screen3, because GoogleTest allows no hyphen in a parameter
// name, which rules out the suffixes.
INSTANTIATE_TEST_SUITE_P(On, ScreenShots,
                         testing::Values(Setting{"", "en-US", 1280, 720},
                                         Setting{"-zh", "zh-CN", 1280, 720},
                                         Setting{"-tablet", "en-US", 1024, 768},
                                         Setting{"-wide", "en-US", 2560, 1080}),
                         [](const auto& info) { return "Screen" + std::to_string(info.index); });

}  // namespace
}  // namespace Velmora::Testing
