#pragma once

#include <string_view>

#include "engine/sound/PlayingId.h"

namespace Velmora::Audio {

/// Named sounds. A playing id of 0 means that the post failed, and is ignored wherever it is given.
class IAudioService {
public:
    virtual PlayingId Post(std::string_view eventName) = 0;
    virtual PlayingId Post(std::string_view eventName, float velocity) = 0;
    virtual void Stop(PlayingId playingId, int fadeMs) = 0;
    virtual void Pause(PlayingId playingId) = 0;
    virtual void Resume(PlayingId playingId) = 0;

protected:
    ~IAudioService() = default;
};

}  // namespace Velmora::Audio
