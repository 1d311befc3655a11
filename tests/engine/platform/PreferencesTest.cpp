/*
 * Writes preferences, then reads them back after a simulated restart, from files that are whole,
 * damaged, of foreign content or cut off by a full disk or a killed process. A value reaches the
 * disk with Flush, and Restart drops what is in memory, so what is read afterwards comes from the
 * file.
 */
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <csignal>

#include "engine/base/PerRun.h"
#include "support/BareWorld.h"
#include "support/FullDisk.h"

namespace Velmora {
namespace {

class PreferenceFile : public Testing::BareWorld {
protected:
    void Restart() {
        ResetPerRunState();
        Device::Install(device);
    }
    const Path file = device.dataFolder / "preferences.json";
};

TEST_F(PreferenceFile, ValuesSurviveARestartAndKeepTheirKind) {
    Preferences::SetInt("number", -7);
    Preferences::SetString("text", "茉莉花 \"quoted\"\n");
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetInt("number"), -7);
    EXPECT_EQ(Preferences::GetString("text"), "茉莉花 \"quoted\"\n");
    // Asking for a value as another kind gives the fallback, here 3, and does not convert it.
    EXPECT_EQ(Preferences::GetInt("text", 3), 3);
    EXPECT_EQ(Preferences::GetString("number"), "");
}

TEST_F(PreferenceFile, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
    // Nothing at all, an object cut short, valid JSON that is no object, and lists nested 200,000
    // deep, which could exhaust the stack of a parser that calls itself for each level.
    const std::string damaged[] = {
        "", R"({"a": "cut of)", "[1]",
        R"({"a":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}"};
    for (const std::string& text : damaged) {
        Files::WriteAtomically(file, text);
        Restart();
        Preferences::SetInt("number", 1);
        ASSERT_TRUE(Preferences::Flush());
    }
    std::vector<std::string> kept;
    // All four texts must turn up, so files set aside later may not replace earlier ones.
    for (const Path& path : device.folder.FilesNamed("damaged")) kept.push_back(*Files::Read(path));
    EXPECT_TRUE(std::ranges::is_permutation(kept, damaged));
}

TEST_F(PreferenceFile, ValuesOfOtherKindsAreKeptAsTheyAre) {
    const std::string others =
        R"({"Other.Settings": {"a": 1, "b": [true, null, 2.5]}, "list": [], "text": "kept"})";
    Files::WriteAtomically(file, others);
    Restart();
    EXPECT_EQ(Preferences::GetString("text"), "kept");
    EXPECT_EQ(Preferences::GetInt("Other.Settings", 3), 3);
    Preferences::SetInt("number", 1);
    ASSERT_TRUE(Preferences::Flush());

    auto expected = nlohmann::json::parse(others);
    expected["number"] = 1;
    // Compared once parsed, as the order of keys and the spacing may differ.
    EXPECT_EQ(nlohmann::json::parse(*Files::Read(file)), expected);
    EXPECT_THAT(device.folder.FilesNamed("damaged"), testing::IsEmpty());
}

TEST_F(PreferenceFile, AFailedWriteLeavesTheOldFileAndIsTriedAgain) {
    Preferences::SetString("text", "old");
    Preferences::Flush();
    const auto old = Files::Read(file);
    Preferences::SetString("text", "new");
    {
        // Writing fails only while this object lives; the second Flush comes after its block.
        const Testing::FullDisk fullDisk;
        EXPECT_FALSE(Preferences::Flush());
    }
    EXPECT_EQ(Preferences::LastFailure(), std::errc::file_too_large);
    EXPECT_EQ(log.Failures().size(), 1u);
    EXPECT_EQ(Files::Read(file), old);
    // No half-written file is left beside the old one.
    EXPECT_EQ(device.folder.FilesNamed("").size(), 1u);

    EXPECT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::LastFailure());
    Restart();
    EXPECT_EQ(Preferences::GetString("text"), "new");
}

TEST_F(PreferenceFile, AProcessKilledWhileFlushingLeavesTheOldOrTheNew) {
    const auto store = [](int generation) {
        Preferences::SetInt("generation", generation);
        // The letter follows from the generation, 27 giving 'b', so a file mixed from two
        // generations would show.
        Preferences::SetString("text", std::string(50'000, char('a' + generation % 26)));
        Preferences::Flush();
    };
    store(0);
    int last = 0;
    for (int round = 0; round < 60; ++round) {
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        const pid_t child = fork();
        if (child == 0) {
            store(++last);
            close(flushed[1]);
            // The child never leaves this loop and so never runs the rest of the test; only the
            // kill ends it.
            for (;;) store(++last);
        }
        // The read below returns 0 once every writing end is closed. Left open here, this one
        // would make it wait forever.
        close(flushed[1]);
        char none;
        ASSERT_EQ(read(flushed[0], &none, 1), 0);
        close(flushed[0]);
        // Waits 137 microseconds longer each round, up to about 8 ms, so that the kills land at
        // different moments of a write.
        usleep(round * 137);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Restart();
        const int generation = Preferences::GetInt("generation", -1);
        // The child closed its end after its first Flush, so at least one newer generation must be
        // on disk. Its own counting changed only its copy of `last`.
        ASSERT_GT(generation, last);
        ASSERT_TRUE(Preferences::GetString("text") ==
                    std::string(50'000, char('a' + generation % 26)));
        last = generation;
    }
    EXPECT_THAT(device.folder.FilesNamed("damaged"), testing::IsEmpty());
}

}  // namespace
}  // namespace Velmora
