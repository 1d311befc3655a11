/*
 * Launches the game against a prepared data folder and judges it by its exit code, its error
 * output and the files it leaves. The cases are a second game and a crash, a folder that can hold
 * no lock, and a damaged save on a disk too small for its copy. The tests that mount a disk are
 * skipped without root. There the folder must exist before the mount and the save be written after
 * it, or the mount would hide the save.
 */
#include <gmock/gmock.h>
#include <sys/mount.h>

#include <csignal>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "game/progress/SaveData.h"
#include "support/Desktop.h"

namespace Velmora::Testing {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

std::set<std::string> WindowsNamedTolvane(Desktop& desktop) {
    std::istringstream lines(desktop.Run({"xdotool", "search", "--name", "^Tolvane$"}));
    std::set<std::string> windows;
    for (std::string window; std::getline(lines, window);) windows.insert(window);
    return windows;
}

// Maps names to whole contents, so comparing two results shows files added, removed or changed.
// One that cannot be read counts as empty.
std::map<std::string, std::string> FilesIn(const Path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename()] = Files::Read(entry.path()).value_or("");
    }
    return files;
}

int Count(const std::string& text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// The preference file of a player who has seen the opening and done the tutorial.
void WriteRegularSave(const Desktop& desktop) {
    Files::WriteAtomically(
        desktop.DataFolder() / "preferences.json",
        R"({"Tolvane.Save": "{\"tutorialChapterDone\":99,\"openingSeen\":true}"})");
}

TEST(DataFolder, ASecondGameOnItSaysSoAndWritesNothingButACrashedOneKeepsNobodyOut) {
    Desktop desktop;
    WriteRegularSave(desktop);
    auto first = desktop.Launch();
    desktop.FocusWindow();
    const std::set<std::string> firstWindow = WindowsNamedTolvane(desktop);
    // Once the first has written down the place it shows.
    ASSERT_TRUE(Eventually([&] {
        const auto text = Files::Read(desktop.DataFolder() / "preferences.json").value_or("");
        return text.find("EnvironmentIndex") != std::string::npos;
    }));
    // Taken after the wait above, as a late write by the first game would otherwise look like one
    // by the later two.
    const auto files = FilesIn(desktop.DataFolder());

    // Started from the desktop, it asks in a box of its own.
    const auto second = desktop.Launch({"XDG_CURRENT_DESKTOP=test"});
    std::vector<std::string> box;
    ASSERT_TRUE(Eventually([&] {
        // The condition may run many times, and set_difference appends, so the list starts afresh.
        // Both sets are sorted, as the algorithm requires.
        box.clear();
        std::ranges::set_difference(WindowsNamedTolvane(desktop), firstWindow,
                                    std::back_inserter(box));
        return !box.empty();
    })) << second->Errors();
    desktop.Run({"xdotool", "key", "--window", box.at(0), "Return"});
    EXPECT_EQ(second->Wait(), 0) << second->Errors();
    EXPECT_THAT(second->Errors(), HasSubstr("Tolvane is already open in another window."));

    // From a script it only says so, in the system's language.
    const auto third = desktop.Launch({"LANG=zh_CN.UTF-8"});
    EXPECT_EQ(third->Wait(), 0) << third->Errors();
    EXPECT_THAT(third->Errors(), HasSubstr("Tolvane 已经在另一个窗口里打开了。"));
    // Both refused games must have left the folder as it was, byte for byte.
    EXPECT_EQ(FilesIn(desktop.DataFolder()), files);

    // A crash in the middle of a save leaves its half-written file, and no lock.
    kill(first->Id(), SIGKILL);
    // SIGKILL cannot be handled, so the game gets no chance to tidy up. Waiting makes sure it is
    // gone before the next one starts.
    first->Wait();
    const Path unfinished = desktop.DataFolder() / ".writing-4242";
    Files::WriteAtomically(unfinished, std::string(100'000, 'x'));
    const auto after = desktop.Launch();
    desktop.FocusWindow();
    EXPECT_FALSE(std::filesystem::exists(unfinished));
    kill(after->Id(), SIGTERM);
    EXPECT_EQ(after->Wait(), 0) << after->Errors();
    EXPECT_THAT(after->Errors(), Not(HasSubstr("already open")));
}

TEST(DataFolder, OneThatCanHoldNoLockIsNamedWithWhatIsWrongOnceAndNeverWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can mount a read-only disk.";
    // The first round uses a link to a missing folder, the second a read-only disk.
    for (const bool readOnly : {false, true}) {
        Desktop desktop;
        const Path folder = desktop.DataFolder(), gone = folder.parent_path() / "gone";
        std::optional<std::string> why;
        if (readOnly) {
            std::filesystem::create_directories(folder);
            ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k"), 0)
                << std::strerror(errno);
            WriteRegularSave(desktop);
            // The disk is first mounted writable to take the save. The remount keeps its contents
            // and changes only how it may be used.
            ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            why = "Read-only file system";
        } else {
            std::filesystem::create_directory_symlink(gone, folder);
            why = folder.string() + " is a symbolic link to " + gone.string() +
                  ", which does not exist";
        }
        const auto game = desktop.Launch();
        desktop.FocusWindow();
        // A change of place is written at once.
        ASSERT_TRUE(
            Eventually([&] { return game->Errors().find("Env_Classroom") != std::string::npos; }));
        desktop.Run({"xdotool", "key", "Right"});
        // A write that must not happen gives nothing to wait for, so the game gets a fixed time in
        // which it could try.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        kill(game->Id(), SIGTERM);
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
        if (readOnly) umount2(folder.c_str(), MNT_DETACH);
        const std::string log = game->Errors();
        // Exactly one message, although the change of place above gives the game another reason to
        // write.
        EXPECT_EQ(Count(log,
                        "can hold no lock to keep a second game out, so nothing is written "
                        "there: " +
                            *why),
                  1)
            << log;
        EXPECT_THAT(log, AllOf(Not(HasSubstr("Could not write")), Not(HasSubstr("File exists")),
                               Not(HasSubstr("No such file"))));
    }
}

/// A save of two completed songs and a long take, cut short `length` bytes in.
std::string DamagedSave(size_t length) {
    Game::SaveData data{.completed = {"happy_birthday", "twinkle_twinkle"}};
    data.tracks.push_back({.songId = "ode_to_joy"});
    for (int i = 0; i < 500; ++i) {
        data.tracks[0].notes.push_back({i * 0.41, "Play_Harmonica_E5", "1:2:0", 0.35, 0.8f});
    }
    const std::string whole = data.ToJson();
    // Were the text shorter, substr would return it whole and the save would not be damaged.
    EXPECT_GT(whole.size(), length);
    return whole.substr(0, length);
}

TEST(DataFolder, ADamagedSaveIsNotWrittenOverWhileTheDiskHasNoRoomForItsCopy) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can mount a small disk.";
    Desktop desktop;
    const Path folder = desktop.DataFolder(), file = folder / "preferences.json";
    std::filesystem::create_directories(folder);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "No small disk: " << std::strerror(errno);
    }
    // Unmounts even when a failed ASSERT leaves the test early. It is destroyed before desktop,
    // which was declared first, and so is the path it refers to.
    struct Unmount {
        const Path& folder;
        ~Unmount() { umount2(folder.c_str(), MNT_DETACH); }
    };
    std::optional<Unmount> mounted;
    // Built in place, because the destructor of a temporary would unmount the disk at once. The
    // optional lets the test end the mount midway.
    mounted.emplace(folder);

    // The stored file is longer than these 39,000 bytes, so it and a copy of the save need more
    // than 78,000, while the disk has 65,536.
    const std::string damaged = DamagedSave(39'000);
    const std::string stored = nlohmann::json{{"Tolvane.Save", damaged}}.dump();
    Files::WriteAtomically(file, stored);
    {
        const auto game = desktop.Launch();
        // The opening ends with a change to the save.
        ASSERT_TRUE(Eventually(
            [&] {
                // Two messages show that the game has refused more than once. A changed file also
                // ends the wait, so that a failure shows in the comparison below and not as a
                // timeout.
                return Count(game->Errors(), "not written over") >= 2 ||
                       Files::Read(file) != stored;
            },
            400))
            << game->Errors();
        kill(game->Id(), SIGTERM);
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
        EXPECT_THAT(game->Errors(), HasSubstr("No space left on device"));
        EXPECT_EQ(Files::Read(file), stored);
    }

    // With room again, the next start copies it, and only then writes.
    mounted.reset();
    // The earlier file went with the small disk. This one lands in the ordinary folder that the
    // mount had covered.
    Files::WriteAtomically(file, stored);
    const auto game = desktop.Launch();
    ASSERT_TRUE(Eventually([&] { return Files::Read(file) != stored; }, 400)) << game->Errors();
    kill(game->Id(), SIGTERM);
    EXPECT_EQ(game->Wait(), 0);
    // The copy must hold the cut-off text itself, without the JSON and its escapes that surround
    // it in the preference file.
    EXPECT_EQ(Files::Read(folder / "save.damaged-1.json"), damaged);
}

}  // namespace
}  // namespace Velmora::Testing
