#pragma once

#include <cstdint>

namespace Velmora {

/// Names one sounding of an event; 0 names none.
using PlayingId = uint32_t;

}  // namespace Velmora
