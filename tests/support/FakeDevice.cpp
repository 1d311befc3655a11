/*
 * Plays the part of the hardware in a test, where time moves only through `PassTime`, which ages
 * an open microphone and then draws sound from the callback block by block. A capture has no clock
 * of its own: it reads the `FakeMicrophone` that started it, so that microphone must outlive it,
 * and pulling the plug there stops a running capture.
 */
#include "support/FakeDevice.h"

#include <array>

namespace Velmora::Testing {
namespace {

class FakeCapture final : public MicrophoneCapture {
public:
    FakeCapture(FakeMicrophone& microphone, int seconds, int rate)
        : _microphone(microphone), _rate(rate), _buffer(microphone.voice) {
        // Cuts the voice or pads it with zeros: 2 seconds at 16000 Hz make 32000 samples, whatever
        // the voice holds.
        _buffer.resize(size_t(seconds) * size_t(rate));
        ++_microphone.timesOpened;
        _microphone.isOpen = true;
        _microphone.secondsOpen = 0;
    }
    ~FakeCapture() override { _microphone.isOpen = false; }

    int Rate() const override { return _rate; }
    bool IsRecording() override {
        return !_microphone.unplugged && Samples().size() < _buffer.size();
    }
    std::span<const float> Samples() override {
        // The whole recording is ready from the start, and passing time uncovers it: half a second
        // at 16000 Hz shows 8000 samples.
        return {_buffer.data(), std::min(_buffer.size(), size_t(_microphone.secondsOpen * _rate))};
    }

private:
    FakeMicrophone& _microphone;
    int _rate;
    std::vector<float> _buffer;
};

}  // namespace

std::unique_ptr<MicrophoneCapture> FakeMicrophone::Start(const std::string&, int seconds,
                                                         int rate) {
    if (unplugged || devices.empty()) return nullptr;
    return std::make_unique<FakeCapture>(*this, seconds, rate);
}

void FakeDevice::Send(const InputEvent& event) {
    _events.push_back(event);
}

void FakeDevice::Resize(int width, int height) {
    _screen.width = width;
    _screen.height = height;
    if (_window) _window->Recreate(width, height);
}

void FakeDevice::PassTime(double seconds) {
    if (microphone.isOpen && !microphone.unplugged) microphone.secondsOpen += seconds;
    // Only whole blocks are played, so the debt can end below zero, and the next call then plays
    // less. With blocks of 512 frames, 800 owed would play two and leave -224.
    for (_framesOwed += seconds * SampleRate; _framesOwed > 0; _framesOwed -= SoundBlockFrames) {
        std::array<float, SoundBlockFrames * 2> block{};
        if (_sound) _sound(block);
        if (capturesMix) mix.insert(mix.end(), block.begin(), block.end());
    }
}

void FakeDevice::SetSoundCallback(SoundCallback callback) {
    _sound = std::move(callback);
    _framesOwed = 0;  // so that the same play sounds the same in every run, to the sample
}

void FakeDevice::OpenGraphics() {
    if (_window) return _window->MakeCurrent(true);
    _window.emplace("", _screen.width, _screen.height, GlWindow::Kind::OffScreen);
}

void FakeDevice::CloseGraphics() {
    // Keeps the window, so that the next `OpenGraphics` takes up the same one.
    if (_window) _window->MakeCurrent(false);
}

bool FakeDevice::SetClipboardText(const std::string& text) {
    if (clipboardWorks) clipboard = text;
    return clipboardWorks;
}

}  // namespace Velmora::Testing
