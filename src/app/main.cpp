#include <chrono>
#include <random>

#include "app/Startup.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/SdlDevice.h"
#include "engine/render/Graphics.h"

namespace Velmora {
namespace {

constexpr const char* GameName = "Tolvane";
/// Game frames come at least this often, and at once when input arrives, however long a picture
/// takes to draw.
constexpr std::chrono::milliseconds GameFramePeriod(4);

void Play() {
    using Clock = std::chrono::steady_clock;

    Assets::RequireAll();
    SdlDevice device(GameName);
    if (auto icon = ImageFile::Decode(Assets::Read("sprites/icon.png"))) device.SetIcon(*icon);
    Host host(device, App::Tolvane(), std::random_device()());
    const Graphics::DrawingThread drawing;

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
