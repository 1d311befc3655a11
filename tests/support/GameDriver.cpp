/*
 * Steers the game through its own library and dialogs, by the names of the objects on screen, and
 * prepares the save that it starts from. `StartAsRegular` writes that save between quitting and
 * restarting, and both ways of starting end in `WaitUntilReady`, since the overlays of the opening
 * must be gone before taps count.
 */
#include "support/GameDriver.h"

#include <nlohmann/json.hpp>

#include "app/Startup.h"
#include "engine/render/Graphics.h"
#include "engine/ui/ScrollList.h"
#include "game/progress/GameManager.h"
#include "game/screens/SongSelector.h"

namespace Velmora::Testing {

GameDriver::GameDriver() : Driver(App::Tolvane()) {}

void GameDriver::StartAsRegular(std::string_view saveMembers) {
    nlohmann::json save = {{"openingSeen", true}, {"tutorialChapterDone", 99}};
    // The members come without their braces: none at all parse as an empty object, and those given
    // replace the two defaults above.
    save.update(nlohmann::json::parse(fmt::format("{{{}}}", saveMembers)));
    Quit();
    // The save is a string inside the preferences, so it is dumped once by itself and once more
    // with them.
    Files::WriteAtomically(device.dataFolder / "preferences.json",
                           nlohmann::json{{"Tolvane.Save", save.dump()}}.dump());
    Restart();
}

void GameDriver::Restart() {
    // Fingers held in the run before mean nothing to the new one.
    _holeFinger = _breathThumb = std::nullopt;
    Start();
    WaitUntilReady();
}

void GameDriver::WaitUntilReady() {
    // Longer frames get through the opening in fewer steps; the usual length returns for the test
    // itself.
    const double usual = std::exchange(frameSeconds, 0.1);
    WaitUntil([&] {
        return !TryFind("Company Logo Overlay") && !TryFind("Opening Input Blocker") &&
               !TryFind("Environment Fade Overlay");
    });
    Step(2);
    frameSeconds = usual;
}

SceneObject& GameDriver::LibraryRow(std::string_view name) {
    if (!TryFind("Song List")) Tap("Library");
    const auto songs = Game::GameManager::Instance()->AllSongs();
    const auto song = std::ranges::find(songs, name, &Songs::SongDefinition::displayName);
    // "New Song" and "Import" are not among the songs, so they are found by the name of their row.
    SceneObject& row =
        song == songs.end()
            ? Find(fmt::format("Song List/{}", name))
            : Ref(Recording::UI::SongSelector::Active()->OptionButtonOf(*song))->Object();
    Canvas::UpdateAll();
    Ref(row.GetInParent<ScrollList>())->Reveal(*row.Get<UiRect>());
    return row;
}

void GameDriver::Choose(std::string_view name) {
    Tap(LibraryRow(name));
    WaitUntil([&] { return !TryFind("Song List"); }, 1);
}

bool GameDriver::CanChoose(std::string_view name) {
    const bool open = Ref(LibraryRow(name).Get<Button>())->IsInteractable();
    // `LibraryRow` has left the list open, and this second tap shuts it.
    Tap("Library");
    return open;
}

void GameDriver::NameNewSong(std::string name) {
    Choose("New Song");
    Type(std::move(name));
    Tap("Naming Dialog/Confirm");
}

}  // namespace Velmora::Testing
