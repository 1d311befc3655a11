/*
 * Creates an object's life token only when a reference first asks, and reports empty references by
 * throwing.
 */
#include "engine/base/Ref.h"

#include <stdexcept>

namespace Velmora {

std::weak_ptr<const void> Tracked::Life() const {
    if (!_life) _life = std::make_shared<char>();
    return _life;
}

void ThrowEmptyRef() {
    throw std::logic_error("A reference was used that is not set, or whose target is gone.");
}

}  // namespace Velmora
