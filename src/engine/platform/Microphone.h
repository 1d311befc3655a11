#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Velmora {

/// One mono recording into a buffer of fixed length. The microphone is open while this lives.
class MicrophoneCapture {
public:
    virtual ~MicrophoneCapture() = default;

    virtual int Rate() const = 0;
    /// False once the buffer is full or the microphone has gone.
    virtual bool IsRecording() = 0;
    /// Everything heard so far, so its size is the write position. Valid until the next call.
    virtual std::span<const float> Samples() = 0;
};

class Microphone {
public:
    enum class Permission { Unanswered, Granted, Denied };
    /// Both 0 when any rate will do.
    struct RateRange {
        int min = 0;  ///< Hz
        int max = 0;  ///< Hz
    };

    virtual ~Microphone() = default;

    virtual Permission CurrentPermission() const = 0;
    /// The answer shows in `CurrentPermission`, at once or on some later frame.
    virtual void RequestPermission() = 0;

    /// The default one first.
    virtual std::vector<std::string> Devices() = 0;
    virtual RateRange Rates(const std::string& device) = 0;
    /// Null when it cannot be opened.
    virtual std::unique_ptr<MicrophoneCapture> Start(const std::string& device, int seconds,
                                                     int rate) = 0;
};

}  // namespace Velmora
