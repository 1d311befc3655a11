#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora::Audio {

/// Named sounds. A playing id of 0 means that the post failed, and is ignored wherever it is given.
class IAudioService {
public:
    virtual uint32_t Post(std::string_view eventName) = 0;
    virtual uint32_t Post(std::string_view eventName, float velocity) = 0;
    virtual void Stop(uint32_t playingId, int fadeMs) = 0;
    virtual void Pause(uint32_t playingId) = 0;
    virtual void Resume(uint32_t playingId) = 0;

protected:
    ~IAudioService() = default;
};

}  // namespace Velmora::Audio
