#include "support/GameDriver.h"

#include <nlohmann/json.hpp>

#include "app/Startup.h"

namespace Velmora::Testing {

GameDriver::GameDriver() : Driver(App::Tolvane()) {}

void GameDriver::StartAsRegular(std::string_view saveMembers) {
    nlohmann::json save = {{"openingSeen", true}, {"tutorialChapterDone", 99}};
    save.update(nlohmann::json::parse(fmt::format("{{{}}}", saveMembers)));
    Quit();
    Files::WriteAtomically(device.dataFolder / "preferences.json",
                           nlohmann::json{{"Tolvane.Save", save.dump()}}.dump());
    Restart();
}

void GameDriver::Restart() {
    Start();
    WaitUntilReady();
}

void GameDriver::WaitUntilReady() {
    const double usual = std::exchange(frameSeconds, 0.1);
    WaitUntil([&] {
        return !TryFind("Company Logo Overlay") && !TryFind("Opening Input Blocker") &&
               !TryFind("Environment Fade Overlay");
    });
    Step(2);
    frameSeconds = usual;
}

}  // namespace Velmora::Testing
