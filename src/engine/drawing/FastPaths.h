#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Ways of drawing that pay only where the driver fills every pixel on the CPU, each of which can
// be turned off, so that it can be measured against the plain way and its pictures compared with
// the plain ones.
namespace Velmora {

struct FastPaths {
    /// `StillScene`: what stands still is drawn from a copy of it.
    bool stillScene = true;
    /// With it, of what stands still, only the pieces that a moving shadow reaches are drawn again,
    /// within its rectangle (`MeshPieces`, `ShadowShaft`); else all that receives shadows is.
    bool piecesAndShaft = true;
    /// `DynamicResolution`: the scene follows the cost, while `Graphics::ScaleSceneToCost` is on.
    bool dynamicResolution = true;

    static constexpr FastPaths None() { return {false, false, false}; }
    bool operator==(const FastPaths&) const = default;
};

/// How many times each fast path ran, since the run began.
struct FastPathRuns {
    uint64_t stillScene = 0;         ///< pictures that started from what was kept
    uint64_t piecesAndShaft = 0;     ///< of those, ones that drew pieces within a shaft
    uint64_t dynamicResolution = 0;  ///< pictures whose scale followed their cost
};

/// Whether the driver that calls itself `name` fills every pixel on the CPU: the one place that
/// decides whether the fast paths are for it, unless a test has said otherwise.
bool FillsOnTheCpu(std::string_view name);
/// For tests: has every driver taken as one that fills on the CPU, or not; empty, as its name says.
/// Holds for renderers made from then on.
void TakeAsFillingOnTheCpu(std::optional<bool> fills);

namespace FastPathCount {
/// Where the pictures are drawn, as a path runs.
void Ran(uint64_t FastPathRuns::*path);
FastPathRuns Runs();
}  // namespace FastPathCount

}  // namespace Velmora
