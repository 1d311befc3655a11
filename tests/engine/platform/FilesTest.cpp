/*
 * Checks that Files::ForPeople tidies a path and shortens the home folder to a tilde, but only
 * where it matches whole folder names.
 */
#include "engine/platform/Files.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace Velmora {
namespace {

TEST(FilesForPeople, WriteTheHomeFolderAsATilde) {
    const char* before = std::getenv("HOME");
    // Copied before setenv, which may invalidate the text that getenv pointed to.
    const std::string home = before ? before : "";
    setenv("HOME", "/home/mei", 1);
    const std::pair<Path, std::string> cases[] = {
        {"/home/mei/.local/share/Tolvane/", "~/.local/share/Tolvane"},
        {"/home/mei", "~"},
        {"/home/meilin/songs", "/home/meilin/songs"},
        {"/srv/./cards//", "/srv/cards"},
        {"/", "/"},
    };
    for (const auto& [folder, written] : cases) EXPECT_EQ(Files::ForPeople(folder), written);
    before ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace Velmora
