/*
 * Installs the built game into a temporary folder through CMake, then checks the tree that
 * results. Install gives each test the usr folder under its own TempFolder, and the paths checked
 * are built from that. The first test reads files directly and passes the menu entry and the
 * listing to command-line validators through RunTool; the second hands the installed program and
 * its assets to a shared check.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine/base/Utf8.h"
#include "engine/platform/ImageFile.h"
#include "support/Installed.h"
#include "support/Process.h"

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* AppId = "com.velmora.Tolvane";

/// This build as `cmake --install` lays it out for the prefix /usr, under `root`.
Path Install(const TempFolder& root) {
    // DESTDIR is put in front of the prefix, so the files land under `root` while the prefix
    // itself stays /usr.
    Process install({"cmake", "--install", BUILD_DIR, "--prefix", "/usr"},
                    {"DESTDIR=" + root.Get().string()});
    // ASSERT cannot be used in a function that returns a value, so after a failed install the test
    // still goes on with the path.
    EXPECT_EQ(install.Wait(), 0) << install.Errors();
    return root.Get() / "usr";
}

/// Its exit status, with what it printed.
std::pair<int, std::string> RunTool(std::vector<std::string> command) {
    Process program(std::move(command));
    const int status = program.Wait();
    // Both streams are joined, so comparing with an empty string demands silence on either.
    return {status, program.Output() + program.Errors()};
}

TEST(Install, LaysOutTheGameWithItsMenuEntryIconsAndListingAsDesktopsExpect) {
    const TempFolder root;
    const Path usr = Install(root);

    EXPECT_NE(fs::status(usr / "games/tolvane").permissions() & fs::perms::others_exec,
              fs::perms::none);
    const Path assets = usr / "share/tolvane/assets";
    std::ifstream contents(assets / "contents.txt");
    int listed = 0;
    for (std::string name; std::getline(contents, name); ++listed) {
        EXPECT_GT(fs::file_size(assets / name), 0u) << name;
    }
    // A list that is empty or cannot be opened would skip the loop without a failure; this count
    // catches it.
    EXPECT_GT(listed, 100);

    const Path entry = usr / "share/applications" / fmt::format("{}.desktop", AppId);
    // The newlines on both sides pin whole lines, so an Exec with arguments would not match.
    EXPECT_THAT(Files::Read(entry).value_or(""),
                AllOf(HasSubstr("\nExec=tolvane\n"), HasSubstr(fmt::format("\nIcon={}\n", AppId))));
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const auto icon = ImageFile::Decode(
            Files::Read(usr / fmt::format("share/icons/hicolor/{0}x{0}/apps/{1}.png", side, AppId))
                .value_or(""));
        // The next line dereferences the icon, so the test has to stop here if decoding failed.
        ASSERT_TRUE(icon) << side;
        EXPECT_EQ(std::pair(icon->width, icon->height), std::pair(side, side));
    }
    EXPECT_TRUE(fs::exists(usr / fmt::format("share/icons/hicolor/scalable/apps/{}.svg", AppId)));

    // A warning fails this even when the status is 0; for the listing below, the status alone
    // decides.
    EXPECT_EQ(RunTool({"desktop-file-validate", entry}), std::pair(0, std::string()));
    const Path listing = usr / "share/metainfo" / fmt::format("{}.metainfo.xml", AppId);
    const auto [valid, said] = RunTool({"appstreamcli", "validate", "--no-net", listing});
    EXPECT_EQ(valid, 0) << said;

    // One version, the package's, for the listing too.
    const auto [status, version] =
        RunTool({"dpkg-parsechangelog", "-l", SOURCE_DIR "/debian/changelog", "-S", "Version"});
    ASSERT_EQ(status, 0) << version;
    // The tool ends its output with a newline, hence the trimming. The closing quote stops 1.2
    // from matching 1.20.
    EXPECT_THAT(Files::Read(listing).value_or(""),
                HasSubstr(fmt::format("<release version=\"{}\"", Utf8::Trim(version))));
}

TEST(Install, RunsFromWhereverItIsInstalledAndNamesNoFileOfTheBuild) {
    const TempFolder root;
    const Path usr = Install(root);
    ExpectInstalledGamePlays(usr / "games/tolvane", usr / "share/tolvane/assets");
}

}  // namespace
}  // namespace Velmora::Testing
