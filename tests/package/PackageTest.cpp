#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Utf8.h"
#include "support/Installed.h"
#include "support/Process.h"

namespace Velmora::Testing {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

/// The package that TOLVANE_PACKAGE names, as `make package` hands it over.
Path Package() {
    const char* path = std::getenv("TOLVANE_PACKAGE");
    if (!path) throw std::runtime_error("TOLVANE_PACKAGE names no package to try.");
    // The tools run in folders of their own.
    return std::filesystem::absolute(path);
}

/// The names of the packages that a Depends field lists, alternatives and all.
std::vector<std::string> NamesIn(const std::string& field) {
    std::vector<std::string> names;
    std::string_view rest = field;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find_first_of(",|"), rest.size());
        const std::string_view part = Utf8::Trim(rest.substr(0, end));
        names.emplace_back(part.substr(0, part.find(' ')));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return names;
}

TEST(Package, NeedsOnlyWhatThePlayerNeeds) {
    Process fields({"dpkg-deb", "--field", Package(), "Depends"});
    ASSERT_EQ(fields.Wait(), 0) << fields.Errors();
    const std::vector<std::string> needs = NamesIn(fields.Output());
    // The libraries that the game links are found from it; its fonts and driver are named.
    EXPECT_THAT(needs, IsSupersetOf({"libsdl2-2.0-0", "libpango-1.0-0", "libgles2", "libgl1",
                                     "libegl1", "libgl1-mesa-dri", "fonts-noto-cjk"}));
    for (const std::string& name : needs) {
        EXPECT_THAT(name, Not(AnyOf(HasSubstr("fluidsynth"), EndsWith("-dev"), StartsWith("g++"),
                                    StartsWith("gcc"), HasSubstr("gtest"), HasSubstr("xvfb"))));
    }
}

TEST(Package, UnpackedAnywhereRunsByItsMenuEntrysCommandAndCarriesTheNotices) {
    const TempFolder root;
    Process unpack({"dpkg-deb", "-x", Package(), root.Get()});
    ASSERT_EQ(unpack.Wait(), 0) << unpack.Errors();
    const Path usr = root.Get() / "usr";

    EXPECT_THAT(Files::Read(usr / "share/applications/com.velmora.Tolvane.desktop").value_or(""),
                HasSubstr("\nExec=tolvane\n"));
    EXPECT_THAT(Files::Read(usr / "share/doc/tolvane/copyright").value_or(""),
                AllOf(HasSubstr("MuseScore General SoundFont"), HasSubstr("Fluid (R3)"),
                      HasSubstr("SIL Open Font License"), HasSubstr("Bitstream Vera")));
    ExpectInstalledGamePlays(usr / "games/tolvane", usr / "share/tolvane/assets");
}

}  // namespace
}  // namespace Velmora::Testing
