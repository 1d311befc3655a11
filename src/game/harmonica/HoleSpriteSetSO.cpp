/*
 * Looks up a pitch's sprite in a map built from the entries on the first call.
 */
#include "game/harmonica/HoleSpriteSetSO.h"

namespace Velmora::Instruments::Harmonica {

std::shared_ptr<Sprite> HoleSpriteSetSO::Get(Pitch pitch) const {
    if (!_map) {
        _map.emplace();
        for (const Entry& entry : entries) {
            // An entry without a sprite never replaces an earlier one for its pitch.
            if (entry.sprite) (*_map)[entry.pitch] = entry.sprite;
        }
    }
    const auto found = _map->find(pitch);
    return found == _map->end() ? nullptr : found->second;
}

}  // namespace Velmora::Instruments::Harmonica
