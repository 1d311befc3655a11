#include <chrono>
#include <random>

#include "app/Startup.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SdlDevice.h"
#include "engine/render/Graphics.h"
#include "game/localization/IosBilingualLocaleSelector.h"
#include "game/localization/L.h"

namespace Velmora {
namespace {

constexpr const char* GameName = "Tolvane";
/// Game frames come at least this often, and at once when input arrives, however long a picture
/// takes to draw.
constexpr std::chrono::milliseconds GameFramePeriod(4);

/// In the system's language, before a game has started that would choose it.
std::string AlreadyOpenText() {
    using Game::IosBilingualLocaleSelector;
    auto& settings = IosBilingualLocaleSelector::CreateSettings();
    settings.AddTable("UI", Assets::Read("strings/UI.json"));
    settings.SelectLocale(IosBilingualLocaleSelector::NormalizeSupportedLocale(
        SdlDevice::SystemLanguage().value_or("")));
    return L::Get("UI", "ui.already_open", "Tolvane is already open in another window.");
}

void Play() {
    using Clock = std::chrono::steady_clock;

    Assets::RequireAll();
    // A second game on the same folder would write over what the first one saves.
    const Path data = SdlDevice::DataFolderOf(GameName);
    const FolderLock lock(data);
    if (lock.HeldByAnother()) return SdlDevice::Tell(GameName, AlreadyOpenText());
    // Nobody else writes here, so whatever is half written was left by a game that stopped.
    if (lock.Unusable()) {
        Preferences::WriteNothing(lock.Unusable());
    } else {
        Files::RemoveUnfinished(data);
    }

    SdlDevice device(GameName);
    if (auto icon = ImageFile::Decode(Assets::Read("sprites/icon.png"))) device.SetIcon(*icon);
    Host host(device, App::Tolvane(), std::random_device()());
    const Graphics::DrawingThread drawing;
    Graphics::ScaleSceneToCost(true);

    for (auto last = Clock::now(); !host.QuitRequested();) {
        const auto now = Clock::now();
        host.Frame(std::chrono::duration<double>(now - std::exchange(last, now)).count(),
                   Host::Drawing::Draw);
        if (host.IsPaused()) {
            device.Idle();
        } else {
            device.WaitForInput(now + GameFramePeriod);
        }
    }
}

}  // namespace
}  // namespace Velmora

int main() {
    try {
        Velmora::Play();
        return 0;
    } catch (const std::exception& failure) {
        Velmora::SdlDevice::ReportFatal(Velmora::GameName, failure.what());
        return 1;
    }
}
