#pragma once

#include <memory>

#include "music/songs/HarmonicaLayoutSO.h"
#include "music/songs/SongLibrary.h"

/// What ships in assets/songs, read afresh. A missing or mistaken file is a `FatalError` that names
/// it.
namespace Velmora::Songs::SongAssets {

std::shared_ptr<HarmonicaLayoutSO> Layout();
std::shared_ptr<SongLibrary> Library();

}  // namespace Velmora::Songs::SongAssets
