#pragma once

#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora::Instruments::Harmonica {

/// The instrument in the scene, for those who need to know only what its holes sound.
class ILayoutSource {
public:
    virtual const HarmonicaLayoutSO* Layout() const = 0;

protected:
    ~ILayoutSource() = default;
};

}  // namespace Velmora::Instruments::Harmonica
