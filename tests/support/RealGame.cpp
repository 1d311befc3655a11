/*
 * Plays the built program on a desktop, guided by a GameDriver rehearsal that runs first. Rehearse
 * walks through the screens and stores the point of each control with the patch of picture around
 * it. Shows compares the real screen with that patch, and Await and Click poll it until it
 * matches. A control that was not rehearsed makes the lookup throw.
 */
#include "support/RealGame.h"

#include <nlohmann/json.hpp>

#include "support/GameDriver.h"
#include "support/SharedSongs.h"

namespace Velmora::Testing {

RealGame::RealGame(bool sharing) : RealGame(sharing, {}, "1280x720x24") {}

RealGame::RealGame(std::string_view saveMembers, const std::string& screen)
    : RealGame(false, saveMembers, screen) {}

RealGame::RealGame(bool sharing, std::string_view saveMembers, const std::string& screen)
    : desktop(screen) {
    Rehearse(sharing, saveMembers);
    nlohmann::json save = {{"tutorialChapterDone", 99}};
    // `saveMembers` is the inside of a JSON object without its braces. Its members replace those
    // set above when the names are the same.
    save.update(nlohmann::json::parse(fmt::format("{{{}}}", saveMembers)));
    // The save is a string within the outer JSON, so its quotes are escaped in the file. That is
    // why the wait below looks for a backslash before the quote.
    Files::WriteAtomically(desktop.DataFolder() / "preferences.json",
                           nlohmann::json{{"Tolvane.Save", save.dump()}}.dump());
    _process = desktop.Launch(desktop.RecordingSound());
    desktop.FocusWindow();
    Require(
        Eventually([&] { return Saved().find(R"(openingSeen\":true)") != std::string::npos; }, 400),
        "the opening to end");
}

void RealGame::Rehearse(bool sharing, std::string_view saveMembers) {
    GameDriver game;
    const auto learn = [&](std::initializer_list<std::string_view> controls) {
        game.Wait(1);
        const Bitmap screen = game.Picture();
        for (const std::string_view control : controls) {
            constexpr int Side = Desktop::PatchSide;
            const Vec2 point = game.PointOn(game.Find(control));
            Bitmap look(Side, Side);
            for (int y = 0; y < Side; ++y) {
                // Points count y from the bottom, picture rows from the top. With a height of 720,
                // a point at y = 100 and a Side of 16, rows 612 to 627 would be copied.
                const int row = screen.height - int(point.y) - Side / 2 + y;
                std::copy_n(&screen.At(int(point.x) - Side / 2, row), Side, &look.At(0, y));
            }
            // The map keeps views, not copies, of the names; they stay valid because `learn` is
            // given string literals.
            _landmarks[control] = {point, look};
        }
    };
    game.StartAsRegular(saveMembers);
    learn({"Library", "Next Environment"});
    game.Tap("Library");
    learn({"New Song", "Import", "Song 01"});
    game.Choose("New Song");
    learn({"Naming Dialog/Confirm"});
    game.Type("Song");
    game.Tap("Naming Dialog/Confirm");
    learn({"Record", "Enter"});
    game.Tap("Record");
    learn({"Back", "Hole 5"});
    game.Tap("Hole 5");
    game.Tap("Back");
    game.Wait(1);
    // Recording again, now that a hole has been played, brings up the overwrite dialog.
    game.Tap("Record");
    learn({"Overwrite Dialog/Confirm"});

    game.StartAsRegular(saveMembers);
    game.Choose("Happy Birthday");
    learn({"Play"});
    if (!sharing) return;

    game.StartAsRegular();
    game.device.clipboard = TextCodeOf(SharedChart("Gift", 4));
    game.Choose("Import");
    game.Wait(3);
    learn({"Library/Icon"});
    game.Tap("Library");
    learn({"Song 06"});
    // The finger stays down through the wait in `learn`, so the action menu is pictured while it
    // is held open.
    const int finger = game.Press("Song 06");
    learn({"Action Menu/Share/Icon"});
    game.Release(finger);
    game.Tap("Action Menu/Share");
    learn({"Save Card/Icon"});
}

std::string RealGame::Saved() const {
    return Files::Read(desktop.DataFolder() / "preferences.json").value_or("");
}

bool RealGame::Shows(std::string_view control) const {
    const Landmark& landmark = _landmarks.at(control);
    // Red and green together may differ by up to 23, and blue is not compared: differences of 10
    // and 13 pass, 12 and 12 do not.
    return std::ranges::equal(
        desktop.Patch(landmark.point).pixels, landmark.look.pixels,
        [](Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) < 24; });
}

void RealGame::Await(std::string_view control) const {
    Require(Eventually([&] { return Shows(control); }), control);
}

void RealGame::Click(std::string_view control, const std::function<bool()>& effect) {
    Await(control);
    // A press is lost while the camera travels or a fade covers the screen.
    const auto click = [&] {
        // Each round looks again before it clicks, so a retry does not press whatever has taken
        // the control's place.
        if (Shows(control)) desktop.Click(_landmarks.at(control).point);
        return Eventually(effect, 4);
    };
    Require(Eventually(click), fmt::format("a click on {} to work", control));
}

void RealGame::Click(std::string_view control, std::string_view next) {
    Click(control, [&] { return Shows(next); });
}

void RealGame::PointAt(std::string_view control) {
    desktop.MoveMouse(_landmarks.at(control).point);
}

void RealGame::NameNewSong(const std::string& name) {
    Click("Library", "New Song");
    Click("New Song", "Naming Dialog/Confirm");
    desktop.Run({"xdotool", "type", name});
    Click("Naming Dialog/Confirm", "Record");
}

// Reads `_process` when it fails, so it may be called only after the launch.
void RealGame::Require(bool happened, std::string_view what) const {
    if (happened) return;
    Driver::SaveShot("real-game-stuck", desktop.Picture());
    throw std::runtime_error(fmt::format("Waited in vain for {}.\n{}", what, _process->Errors()));
}

}  // namespace Velmora::Testing
