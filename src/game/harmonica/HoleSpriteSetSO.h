#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica {

/// The picture that a hole shows for each pitch.
class HoleSpriteSetSO {
public:
    struct Entry {
        Pitch pitch{};
        std::shared_ptr<Sprite> sprite;
    };

    std::vector<Entry> entries;  ///< of two for one pitch, the later counts

    /// Null when there is none.
    std::shared_ptr<Sprite> Get(Pitch pitch) const;
    /// Call after changing `entries`.
    void Validate() { _map.reset(); }

private:
    mutable std::optional<std::map<Pitch, std::shared_ptr<Sprite>>> _map;
};

}  // namespace Velmora::Instruments::Harmonica
