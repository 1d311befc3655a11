#include <gmock/gmock.h>

#include <csignal>
#include <set>

#include "support/Desktop.h"

namespace Velmora::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

size_t ColorCount(const Bitmap& picture) {
    std::set<std::array<uint8_t, 3>> colors;
    for (size_t i = 0; i < picture.pixels.size(); i += 37) {
        colors.insert({picture.pixels[i].r, picture.pixels[i].g, picture.pixels[i].b});
    }
    return colors.size();
}

TEST(Program, DrawsWithoutASoundCardAndExitsCleanlyWhenClosedOrTerminated) {
    for (const bool byWindow : {true, false}) {
        Desktop desktop;
        const auto game = desktop.Launch();
        desktop.FocusWindow();
        ASSERT_TRUE(Eventually([&] { return ColorCount(desktop.Picture()) > 20; })) << game->Errors();
        if (byWindow) {
            desktop.CloseWindow();
        } else {
            kill(game->Id(), SIGTERM);
        }
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
        EXPECT_THAT(game->Errors(), HasSubstr("playing on in silence"));
        EXPECT_THAT(game->Errors(), Not(testing::ContainsRegex("(error|exception): \\[")));
    }
}

TEST(Program, SaysWhatIsMissingAndFails) {
    Desktop desktop;
    const TempFolder elsewhere;
    std::filesystem::copy(Desktop::Program(), elsewhere.Get());
    const auto withoutAssets = desktop.Launch({}, elsewhere.Get() / "tolvane");
    EXPECT_EQ(withoutAssets->Wait(), 1);
    EXPECT_THAT(withoutAssets->Errors(), HasSubstr("is missing"));

    const auto withOldGraphics = desktop.Launch({"MESA_GLES_VERSION_OVERRIDE=2.0"});
    EXPECT_EQ(withOldGraphics->Wait(), 1);
    EXPECT_THAT(withOldGraphics->Errors(), HasSubstr("OpenGL ES 3.1"));
}

}  // namespace
}  // namespace Velmora::Testing
