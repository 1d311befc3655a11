#include "support/Installed.h"

#include <gmock/gmock.h>

#include <sstream>

#include "support/Desktop.h"

namespace Velmora::Testing {
namespace {

/// The lines of `trace` that name a file under `folder`.
std::string LinesNaming(const std::string& trace, const Path& folder) {
    std::istringstream lines(trace);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (line.find('"' + folder.string() + '/') != line.npos) found += line + '\n';
    }
    return found;
}

}  // namespace

void ExpectInstalledGamePlays(const Path& program, const Path& assets) {
    const TempFolder traces;
    const Path trace = traces.Get() / "files";
    Desktop desktop;
    // Each call that names a file, in every thread; filtered in the kernel, so the game runs at
    // nearly its own speed. The leak check cannot run under a tracer: the tests that play the
    // build's own program make it.
    const auto game = desktop.LaunchCommand(
        {"ASAN_OPTIONS=detect_leaks=0"}, {"strace", "-f", "--seccomp-bpf", "-qq", "-e",
                                          "trace=%file", "-o", trace.string(), program.string()});
    // A game that cannot start says why, and quits before it opens its window.
    ASSERT_TRUE(Eventually([&] {
        return !game->IsRunning() ||
               !desktop.Run({"xdotool", "search", "--onlyvisible", "--name", "^Tolvane$"}).empty();
    }));
    ASSERT_TRUE(game->IsRunning()) << game->Errors();
    desktop.FocusWindow();
    ASSERT_TRUE(Eventually([&] { return ColorCount(desktop.Picture()) > 20; })) << game->Errors();
    desktop.CloseWindow();
    ASSERT_EQ(game->Wait(), 0) << game->Errors();

    const std::string files = Files::Read(trace).value_or("");
    EXPECT_THAT(LinesNaming(files, assets / "banks"), testing::HasSubstr("Piano.wav"));
    for (const Path& tree : {Path(SOURCE_DIR), Path(BUILD_DIR)}) {
        EXPECT_EQ(LinesNaming(files, tree), "") << "The game looked into " << tree;
    }
}

}  // namespace Velmora::Testing
