#pragma once

#include <optional>

#include "engine/platform/Input.h"

namespace Velmora::Instruments::Harmonica {

/// Reads how hard a finger presses from the size of its contact, against a baseline that it learns
/// from the player. Nothing of it is saved.
class TouchStrength {
public:
    /// Pixels; a radius no larger than this was not reported at all.
    static constexpr float NoRadius = 0.01f;

    struct Contact {
        int touchId = -1;
        float radiusPx = 0;
    };

    /// The one that the holes use, for the whole run.
    static TouchStrength& Shared();

    bool Enabled = true;   ///< false makes every touch full strength
    float BaselineMm = 4;  ///< millimetres, of a usual contact's radius
    /// A share of the baseline, either side of it: the radii from the softest touch to the fullest.
    float Spread = 0.2f;
    float AdaptRate = 0.05f;  ///< 0 to 1, how far each note moves the baseline

    bool SeenAnyRadius = false;  ///< some contact has had a radius
    bool Supported = false;      ///< the reported radii really vary
    float BaselinePx = 0;        ///< 0 until something has been learned
    float LastRadiusPx = 0;      ///< pixels
    float LastVelocity = 1;      ///< 0 to 1
    int LearnCount = 0;          ///< notes learned from

    static float Dpi();
    static float PxToMm(float px);
    /// Of an ellipse with these semi-axes.
    static float RadiusOf(Vec2 r);
    float DefaultBaselinePx() const;
    float CurrentBaselinePx() const { return BaselinePx > 0 ? BaselinePx : DefaultBaselinePx(); }

    void Observe(float radiusPx);
    /// The pressed touch nearest to a point. Both of these observe what they find.
    std::optional<Contact> TryFindTouch(Vec2 screenPos);
    std::optional<float> TryGetRadius(int touchId);

    /// A velocity from 0 to 1; 1 whenever the radius tells nothing.
    float Evaluate(float radiusPx);
    /// Once for each note.
    void Learn(float peakRadiusPx);
    void ResetCalibration();

private:
    float _firstRadius = 0;
};

}  // namespace Velmora::Instruments::Harmonica
