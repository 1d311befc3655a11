#pragma once

#include <thread>

#include "engine/platform/Device.h"
#include "engine/platform/GlWindow.h"

namespace Velmora {

/// An open SDL sound device, in or out; id 0 when it could not be opened.
class SdlSoundPort {
public:
    explicit SdlSoundPort(uint32_t id) : _id(id) {}
    SdlSoundPort(const SdlSoundPort&) = delete;
    ~SdlSoundPort();

    uint32_t Id() const { return _id; }
    /// False once it has been unplugged.
    bool IsRunning() const;

private:
    uint32_t _id;
};

/// Pulls blocks from a callback for as long as it lives: into the speakers, or, without any, into
/// nothing at the same pace, so that sounds still end when they should.
class SdlSoundOutput {
public:
    explicit SdlSoundOutput(SoundCallback callback);

    /// Call now and then, to notice that the speakers have gone.
    void Check();

private:
    void GoSilent(std::string_view reason);

    SdlSubsystem _audio;
    SoundCallback _callback;
    std::optional<SdlSoundPort> _port;
    std::jthread _silence;
};

class SdlMicrophone final : public Microphone {
public:
    Permission CurrentPermission() const override { return Permission::Granted; }
    void RequestPermission() override {}

    std::vector<std::string> Devices() override;
    /// SDL converts to any rate.
    RateRange Rates(const std::string&) override { return {}; }
    std::unique_ptr<MicrophoneCapture> Start(const std::string& device, int seconds,
                                             int rate) override;
};

}  // namespace Velmora
