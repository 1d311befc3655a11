#pragma once

#include <string_view>

#include "music/songs/HarmonicaLayoutSO.h"
#include "music/songs/SongDefinition.h"

/// Reads the texts in assets/songs, whose README describes them. A mistake throws a
/// `std::exception` that says what and where it is.
namespace Velmora::Songs::SongFile {

HarmonicaLayoutSO ParseLayout(std::string_view json);
/// `layout` turns the melody into holes and breaths.
SongDefinition ParseSong(std::string_view json, const HarmonicaLayoutSO& layout);
/// The names of the library's songs, in order.
std::vector<std::string> ParseLibrary(std::string_view json);

}  // namespace Velmora::Songs::SongFile
