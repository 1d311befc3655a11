#pragma once

#include <string>

namespace Velmora::Recording {

/// One recorded note.
struct PerformanceNote {
    double Time = 0;  ///< song seconds: of the recording layout when stored, else of playback's
    std::string AudioEvent;
    std::string InputId;
    double Duration = 0;  ///< seconds; 0 for a note that never got a stop
    float Velocity = 0;   ///< 0 to 1

    /// A note without a velocity sounds at full strength.
    float SoundingVelocity() const { return Velocity > 0 ? Velocity : 1; }

    bool operator==(const PerformanceNote&) const = default;
};

}  // namespace Velmora::Recording
