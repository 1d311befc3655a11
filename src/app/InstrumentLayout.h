#pragma once

#include "music/songs/HarmonicaLayoutSO.h"

/// Where the on-screen harmonica stands, in canvas units from the middle of the bottom edge. The
/// chart's lanes are laid out from the same numbers, so that each stands over its hole.
namespace Velmora::App::InstrumentLayout {

inline constexpr int SortingOrder = 10;

inline constexpr int HoleCount = HarmonicaLayoutSO::HoleCount;
inline constexpr float HolePitch = 128;  ///< from one hole to the next, and a lane's width
inline constexpr float RowWidth = HoleCount * HolePitch;
/// Off centre, to leave the breath button room under the left thumb.
inline constexpr float RowCenterX = 108;

inline constexpr float BodyBottom = 24;
inline constexpr float BodyTop = 168;  ///< where the lanes end

/// The middle of hole 0 to 11.
constexpr float HoleX(int column) {
    return RowCenterX - RowWidth / 2 + (float(column) + 0.5f) * HolePitch;
}

}  // namespace Velmora::App::InstrumentLayout
