/*
 * Plays the game's sound and records the microphone through SDL. For playing, SDL's audio thread
 * calls the callback for one stereo block at a time; when no device opens, or it goes away,
 * GoSilent starts a thread that keeps calling it at the same pace. Recording works the other way
 * round: SDL queues the samples, and the capture takes them out when it is asked.
 */
#include "engine/platform/SdlSound.h"

#include <SDL.h>

#include <array>

#include "engine/base/Log.h"

namespace Velmora {
namespace {

constexpr std::string_view DefaultMicrophone = "Default";
using Block = std::span<float, SoundBlockFrames * 2>;

class SdlCapture final : public MicrophoneCapture {
public:
    // The buffer has its full length from the start, so it does not move while samples arrive: 2
    // seconds at 48000 Hz are 96000 floats. Both factors are widened first, so the product does
    // not overflow an int.
    SdlCapture(const char* device, int seconds, int rate)
        : _rate(rate), _buffer(size_t(seconds) * size_t(rate)) {
        // No callback is given, which makes SDL queue the sound for SDL_DequeueAudio.
        const SDL_AudioSpec wanted{
            .freq = rate, .format = AUDIO_F32SYS, .channels = 1, .samples = 1024};
        _port.emplace(SDL_OpenAudioDevice(device, SDL_TRUE, &wanted, nullptr, 0));
        SDL_PauseAudioDevice(_port->Id(), 0);
    }

    int Rate() const override { return _rate; }

    bool IsRecording() override { return Samples().size() < _buffer.size() && _port->IsRunning(); }

    std::span<const float> Samples() override {
        // Asks for no more than still fits; once the buffer is full this is 0 and nothing more is
        // copied.
        const auto room = Uint32((_buffer.size() - _written) * sizeof(float));
        _written += SDL_DequeueAudio(_port->Id(), _buffer.data() + _written, room) / sizeof(float);
        return {_buffer.data(), _written};
    }

    bool IsOpen() const { return _port->Id() != 0; }

private:
    // Declared before the port and so destroyed after it, when the device is already closed.
    SdlSubsystem _audio{SDL_INIT_AUDIO};
    int _rate;
    std::vector<float> _buffer;
    size_t _written = 0;
    std::optional<SdlSoundPort> _port;
};

}  // namespace

SdlSoundPort::~SdlSoundPort() {
    if (_id != 0) SDL_CloseAudioDevice(_id);
}

bool SdlSoundPort::IsRunning() const {
    return SDL_GetAudioDeviceStatus(_id) == SDL_AUDIO_PLAYING;
}

SdlSoundOutput::SdlSoundOutput(SoundCallback callback)
    : _audio(SDL_INIT_AUDIO), _callback(std::move(callback)) {
    // Allowed no change of format, SDL converts by itself and always asks for exactly one block.
    const SDL_AudioSpec wanted{.freq = SampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = SoundBlockFrames,
                               .callback =
                                   [](void* self, Uint8* bytes, int) {
                                       static_cast<SdlSoundOutput*>(self)->_callback(
                                           Block(reinterpret_cast<float*>(bytes), Block::extent));
                                   },
                               .userdata = this};
    if (_audio.IsRunning()) _port.emplace(SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0));
    if (_port && _port->Id() != 0) {
        SDL_PauseAudioDevice(_port->Id(), 0);
    } else {
        GoSilent(SDL_GetError());
    }
}

void SdlSoundOutput::Check() {
    // GoSilent clears the port, so a lost device is noticed once and later checks do nothing.
    if (_port && !_port->IsRunning()) GoSilent("it was unplugged");
}

void SdlSoundOutput::GoSilent(std::string_view reason) {
    Log::Warning("[Sound] No sound device ({}); playing on in silence.", reason);
    // The device is closed before the thread starts, so that SDL's thread and this one do not run
    // the callback at the same time.
    _port.reset();
    _silence = std::jthread([this](const std::stop_token& stop) {
        constexpr std::chrono::nanoseconds Period(1'000'000'000LL * SoundBlockFrames / SampleRate);
        std::array<float, Block::extent> block;
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
            _callback(block);
            // Counts from the last due time, not from now, so that small delays do not add up. The
            // block itself is thrown away.
            std::this_thread::sleep_until(due += Period);
        }
    });
}

std::vector<std::string> SdlMicrophone::Devices() {
    const SdlSubsystem audio(SDL_INIT_AUDIO);
    std::vector<std::string> names;
    for (int i = 0, count = SDL_GetNumAudioDevices(SDL_TRUE); i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, SDL_TRUE)) names.emplace_back(name);
    }
    // The default is listed only beside real devices, so an empty list means that none was found.
    if (!names.empty()) names.emplace(names.begin(), DefaultMicrophone);
    return names;
}

std::unique_ptr<MicrophoneCapture> SdlMicrophone::Start(const std::string& device, int seconds,
                                                        int rate) {
    // A negative number would turn into a huge buffer size once converted to size_t.
    if (seconds <= 0 || rate <= 0) return nullptr;
    const bool named = !device.empty() && device != DefaultMicrophone;
    auto capture = std::make_unique<SdlCapture>(named ? device.c_str() : nullptr, seconds, rate);
    return capture->IsOpen() ? std::move(capture) : nullptr;
}

}  // namespace Velmora
