#pragma once

#include <memory>
#include <vector>

#include "music/songs/SongDefinition.h"

namespace Velmora::Songs {

/// Owns the built-in songs. Their order is the unlock chain: completing one opens the next.
class SongLibrary {
public:
    std::vector<std::shared_ptr<SongDefinition>> songs;  ///< an entry may be missing

    /// Those that are present, in order.
    std::vector<SongDefinition*> All() const;
    /// -1 for null and for a song that is not in the library.
    int ChainIndexOf(const SongDefinition* song) const;
    /// Null for a missing entry and beyond either end.
    SongDefinition* At(int index) const;
};

}  // namespace Velmora::Songs
