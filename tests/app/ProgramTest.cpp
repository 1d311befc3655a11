/*
 * Runs the real game as a separate process on a desktop made for the test and judges it from
 * outside: by its picture, window, sound, error stream, exit status and saved song. Tests of
 * start-up and shutdown launch it through Desktop, while those that need a song work through
 * RealGame. What takes time to appear is polled with Eventually. The saved song is read after the
 * process has ended, since until then it may not be written.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "support/Listening.h"
#include "support/RealGame.h"

namespace Velmora::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Program, DrawsWithoutASoundCardAndExitsCleanlyWhenClosedTerminatedOrItsWindowDestroyed) {
    enum class Ending { Closed, Terminated, Destroyed };
    // Each ending gets a fresh desktop and process, so nothing left by one can affect the next.
    for (const Ending ending : {Ending::Closed, Ending::Terminated, Ending::Destroyed}) {
        Desktop desktop;
        const auto game = desktop.Launch();
        desktop.FocusWindow();
        // A blank window has few colours; waiting for more than 20 makes sure that a game already
        // drawing is ended, not one still starting.
        ASSERT_TRUE(Eventually([&] { return ColorCount(desktop.Picture()) > 20; }))
            << game->Errors();
        switch (ending) {
            case Ending::Closed: desktop.CloseWindow(); break;
            case Ending::Terminated: kill(game->Id(), SIGTERM); break;
            // As some tools do in place of asking.
            case Ending::Destroyed:
                // The anchors admit just a window whose whole name is Tolvane. The windowclose
                // command destroys it outright, so the game gets no request to close.
                desktop.Run({"xdotool", "search", "--name", "^Tolvane$", "windowclose"});
                break;
        }
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
        EXPECT_THAT(game->Errors(), HasSubstr("playing on in silence"));
        // A status of 0 does not rule out trouble logged on the way, so the log is searched too.
        EXPECT_THAT(game->Errors(), Not(testing::ContainsRegex("(error|exception): \\[|X Error")));
    }
}

// The software renderer keeps the shaders it compiled from one run to the next, whatever width of
// vectors they were compiled for; one of another width writes past what the renderer set aside.
TEST(Program, DrawsAtEveryVectorWidthOfTheSoftwareRendererWithOneShaderCache) {
    const TempFolder cache;
    // The setting without a width runs both before and after 128 and 256, so it also meets a cache
    // that the other widths have used.
    for (const char* width : {"LP_NATIVE_VECTOR_WIDTH", "LP_NATIVE_VECTOR_WIDTH=128",
                              "LP_NATIVE_VECTOR_WIDTH=256", "LP_NATIVE_VECTOR_WIDTH"}) {
        Desktop desktop;
        const auto game = desktop.Launch({width, "XDG_CACHE_HOME=" + cache.Get().string()});
        desktop.FocusWindow();
        ASSERT_TRUE(Eventually([&] { return ColorCount(desktop.Picture()) > 20; }))
            << width << game->Errors();
        desktop.CloseWindow();
        EXPECT_EQ(game->Wait(), 0) << width << game->Errors();
    }
}

TEST(Program, OpensAWindowThatFitsTheScreenInTheShapeOfTheUsualOne) {
    // Both sizes are 16:9. A screen 1024 wide limits the window to 1024 x 576 (1024 * 9 / 16),
    // while the wide screen has room to spare and still gets 1280 x 720.
    for (const auto& [screen, size] :
         {std::pair("1024x768x24", std::pair(1024, 576)), {"2560x1080x24", {1280, 720}}}) {
        Desktop desktop(screen);
        const auto game = desktop.Launch();
        desktop.FocusWindow();
        EXPECT_EQ(desktop.WindowSize(), size) << screen;
        kill(game->Id(), SIGTERM);
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
    }
}

TEST(Program, SpeaksChineseOnlyWhereTheSystemSpeaksSimplifiedChinese) {
    Desktop desktop;
    // Taiwan's locale stands for Traditional Chinese, so it has to fall back to English and not to
    // the Simplified texts.
    for (const auto& [lang, locale] :
         {std::pair("zh_CN.UTF-8", "zh-Hans"), {"zh_TW.UTF-8", "en"}}) {
        const auto game = desktop.Launch({fmt::format("LANG={}", lang)});
        // The log is read while the game runs; the language is checked once the string tables have
        // been reported.
        const auto chosen = [&] {
            return game->Errors().find("all 3 string tables") != std::string::npos;
        };
        ASSERT_TRUE(Eventually(chosen)) << lang << game->Errors();
        EXPECT_THAT(game->Errors(), HasSubstr(fmt::format("language: {};", locale))) << lang;
        // Both launches share one desktop, so the first game has to be gone before the second
        // starts.
        kill(game->Id(), SIGTERM);
        EXPECT_EQ(game->Wait(), 0) << game->Errors();
    }
}

TEST(Program, RecordsANoteFromTheMouseAndTheSpaceKeyAndSavesIt) {
    RealGame game;
    game.NameNewSong("My tune");
    game.Click("Record", "Hole 5");

    game.PointAt("Hole 5");
    // Key and button stay down until the release below, so the note keeps sounding while it is
    // polled.
    game.desktop.Run({"xdotool", "keydown", "space", "mousedown", "1"});
    const auto soundsD5 = [&] {
        const std::vector<float> sound = game.desktop.Sound();
        // Just the last half second counts, so earlier sounds of the menus do not disturb the
        // pitch.
        const Stereo latest = Between(sound, SecondsOf(sound) - 0.5, SecondsOf(sound));
        // The level comes first because silence has no pitch to speak of. 74 is the MIDI number of
        // D5, and 0.1 is a tenth of a semitone.
        return LevelOf(latest) > -35 && std::abs(PitchOf(latest) - 74) < 0.1;
    };
    // This is no ASSERT, so the key and button are released and the game is closed even if the
    // note was never heard.
    EXPECT_TRUE(Eventually(soundsD5, 60));
    game.desktop.Run({"xdotool", "mouseup", "1", "keyup", "space"});
    game.Click("Back", "Record");

    game.desktop.CloseWindow();
    EXPECT_EQ(game.Program().Wait(), 0) << game.Program().Errors();
    EXPECT_THAT(game.Saved(), AllOf(HasSubstr("My tune"), HasSubstr("Play_Harmonica_D5")));
}

TEST(Program, NoWindowSizeEndsTheGameNorATakeInProgress) {
    RealGame game;
    game.NameNewSong("Squeezed");
    game.Click("Record", "Hole 5");
    // The fixed seed repeats the same sizes on each run, so a failure can be reproduced. The four
    // extreme sizes come first, then 60 random ones.
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> sizes = {{640, 2}, {2000, 8}, {1, 1}, {3, 900}};
    for (int i = 0; i < 60; ++i) {
        sizes.emplace_back(std::uniform_int_distribution(1, 2400)(random),
                           std::uniform_int_distribution(1, 1400)(random));
    }
    for (const auto& [width, height] : sizes) {
        game.desktop.ResizeWindow(width, height);
        // A window under 10 pixels either way is held ten times longer: 640 x 2 stays for 600 ms,
        // 640 x 480 for 60.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(width < 10 || height < 10 ? 600 : 60));
        // Once the game has ended, further sizes prove nothing; stopping here names the size that
        // ended it.
        ASSERT_TRUE(game.Program().IsRunning()) << width << " x " << height << "\n"
                                                << game.Program().Errors();
    }
    // The last random size may be too small to hit a button, so a usual size is restored before
    // the clicks.
    game.desktop.ResizeWindow(1280, 720);
    game.Click("Hole 5", [] { return true; });
    game.Click("Back", "Record");
    game.desktop.CloseWindow();
    EXPECT_EQ(game.Program().Wait(), 0) << game.Program().Errors();
    EXPECT_THAT(game.Saved(), AllOf(HasSubstr("Squeezed"), HasSubstr("Play_Harmonica_")));
}

TEST(Program, QuitsAsUsualWhenTheDisplayVanishesIdleOrInATake) {
    for (const bool inTake : {false, true}) {
        RealGame game;
        game.NameNewSong("Unplugged");
        if (inTake) game.Click("Record", "Hole 5");
        game.desktop.Vanish();
        EXPECT_EQ(game.Program().Wait(), 0) << game.Program().Errors();
        // Xlib reports a broken connection with a message of its own and by default ends the
        // process. Its absence, with status 0 and the saved song, shows that the game took its own
        // way out.
        EXPECT_THAT(
            game.Program().Errors(),
            AllOf(HasSubstr("The connection to the display is lost; the game saves and ends."),
                  Not(HasSubstr("X connection"))));
        EXPECT_THAT(game.Saved(), HasSubstr("Unplugged"));
    }
}

TEST(Program, NamesAMissingAssetOfAnyKindAndFails) {
    namespace fs = std::filesystem;
    Desktop desktop;
    const TempFolder elsewhere;
    const Path assets = elsewhere.Get() / "assets", aside = elsewhere.Get() / "aside";
    // The program and its assets are copied so that files can be taken away without touching the
    // build's own.
    fs::copy(Desktop::Program(), elsewhere.Get());
    fs::copy(Assets::PathOf(""), assets, fs::copy_options::recursive);

    for (const char* name :
         {"banks/Piano.wav", "banks/Ambience.json", "music/credits.wav", "models/grassland.glb",
          "shaders/ScatterCull.glsl", "shaders/Include/Plant.glsl", "sprites/breath-draw-zh.png",
          "songs/ode_to_joy.json", "strings/Tutorial.json", "Localization/LocalizedUiSprites.json",
          "contents.txt"}) {
        // One file at a time is missing: it moves aside within the same temporary folder and
        // returns before the next name is tried.
        fs::rename(assets / name, aside);
        const auto game = desktop.Launch({}, elsewhere.Get() / "tolvane");
        ASSERT_EQ(game->Wait(), 1) << name;
        // MatchesRegex has to match the whole text, so the game may print one line that names the
        // file and nothing else.
        EXPECT_THAT(game->Errors(),
                    testing::MatchesRegex(fmt::format("[^\n]*\"{}\" is missing[^\n]*\n", name)));
        fs::rename(aside, assets / name);
    }
}

TEST(Program, SaysWhichGraphicsItNeedsAndFails) {
    Desktop desktop;
    // Mesa then reports OpenGL ES 2.0 whatever it could really do, which is older than the version
    // the message has to name.
    const auto withOldGraphics = desktop.Launch({"MESA_GLES_VERSION_OVERRIDE=2.0"});
    EXPECT_EQ(withOldGraphics->Wait(), 1);
    EXPECT_THAT(withOldGraphics->Errors(), HasSubstr("OpenGL ES 3.1"));
}

}  // namespace
}  // namespace Velmora::Testing
