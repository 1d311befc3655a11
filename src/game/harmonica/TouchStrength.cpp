/*
 * Turns the radius of a touch's contact into a velocity. Looking up a touch passes its radius to
 * Observe, which finds out whether the radii vary at all; until they do, Evaluate answers 1. Learn
 * moves the baseline that Evaluate measures against, so one note shifts the range for the next.
 */
#include "game/harmonica/TouchStrength.h"

#include "engine/base/PerRun.h"
#include "engine/platform/Device.h"

namespace Velmora::Instruments::Harmonica {
namespace {

constexpr float MmPerInch = 25.4f;
constexpr float TypicalDpi = 326;
PerRun<TouchStrength> shared;

}  // namespace

TouchStrength& TouchStrength::Shared() {
    return *shared;
}

float TouchStrength::Dpi() {
    const float dpi = Device::Exists() ? Device::Current().Screen().dpi : 0;
    return dpi > 1 ? dpi : TypicalDpi;
}

float TouchStrength::PxToMm(float px) {
    return px * MmPerInch / Dpi();
}

float TouchStrength::RadiusOf(Vec2 r) {
    // If just one axis is reported, it stands for the radius whole instead of being halved by the
    // missing one.
    return r.x > NoRadius && r.y > NoRadius ? (r.x + r.y) / 2 : std::max(r.x, r.y);
}

float TouchStrength::DefaultBaselinePx() const {
    return BaselineMm / MmPerInch * Dpi();
}

void TouchStrength::Observe(float radiusPx) {
    if (radiusPx <= NoRadius) return;
    LastRadiusPx = radiusPx;
    if (!SeenAnyRadius) {
        SeenAnyRadius = true;
        _firstRadius = radiusPx;
    } else if (std::abs(radiusPx - _firstRadius) > _firstRadius * 0.02f) {
        // Radii are compared with the first one seen: after 20 px, a change of more than 0.4 px
        // shows that they vary.
        Supported = true;
    }
}

std::optional<TouchStrength::Contact> TouchStrength::TryFindTouch(Vec2 screenPos) {
    std::optional<Contact> nearest;
    float least = INFINITY;
    for (const Pointer& touch : Input::Touches()) {
        const Vec2 offset = touch.position - screenPos;
        // Squared distances order the touches just as well and need no root.
        if (!touch.pressed || glm::dot(offset, offset) >= least) continue;
        least = glm::dot(offset, offset);
        nearest = {touch.id, RadiusOf(touch.radius)};
    }
    if (nearest) Observe(nearest->radiusPx);
    return nearest;
}

std::optional<float> TouchStrength::TryGetRadius(int touchId) {
    for (const Pointer& touch : Input::Touches()) {
        if (!touch.pressed || touch.id != touchId) continue;
        Observe(RadiusOf(touch.radius));
        return RadiusOf(touch.radius);
    }
    return std::nullopt;
}

float TouchStrength::Evaluate(float radiusPx) {
    // These early returns leave LastVelocity as it was.
    if (!Enabled || radiusPx <= NoRadius || !Supported) return 1;
    const float low = CurrentBaselinePx() * (1 - Spread);
    const float high = CurrentBaselinePx() * (1 + Spread);
    if (high - low < 0.01f) return 1;
    // A baseline of 20 px with a Spread of 0.2 gives 16 to 24 px, so 18 px yields 0.25.
    return LastVelocity = Clamp01((radiusPx - low) / (high - low));
}

void TouchStrength::Learn(float peakRadiusPx) {
    if (peakRadiusPx <= NoRadius || !Enabled) return;
    // From 20 px, a peak of 30 px at a rate of 0.05 gives 20.5 px. The clamp keeps unusual
    // contacts from dragging the baseline far from the default.
    BaselinePx = Clamp(Lerp(CurrentBaselinePx(), peakRadiusPx, AdaptRate),
                       DefaultBaselinePx() * 0.6f, DefaultBaselinePx() * 1.8f);
    ++LearnCount;
}

void TouchStrength::ResetCalibration() {
    // Zero sends CurrentBaselinePx back to the default.
    BaselinePx = 0;
    LearnCount = 0;
    _firstRadius = 0;
    SeenAnyRadius = false;
    Supported = false;
}

}  // namespace Velmora::Instruments::Harmonica
