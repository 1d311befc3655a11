#pragma once

#include <optional>

namespace Velmora {

struct DepthOfField {
    enum class Mode { Off, Bokeh };

    bool active = true;  ///< false draws everything sharp
    Mode mode = Mode::Bokeh;
    float focusDistance = 10;  ///< metres
    /// The blur's radius for something infinitely far, focused at one metre, in screen heights.
    float aperture = 0.02f;
};

struct Bloom {
    float threshold = 1;     ///< what is brighter than this, in any channel, glows
    float intensity = 0.3f;  ///< of the glow, added to the picture
};

struct VolumeProfile {
    std::optional<DepthOfField> depthOfField;
    std::optional<Bloom> bloom;
    float exposure = 1;    ///< a factor on the light that meshes take
    float saturation = 1;  ///< 0 is grey, 1 as drawn
    float vignette = 0;    ///< how much the corners deepen; 0 for none
};

}  // namespace Velmora
