/*
 * Numbers named layers by their place in a list that grows as names are defined.
 */
#include "engine/scene/Layers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/PerRun.h"

namespace Velmora::Layers {
namespace {
PerRun<std::vector<std::string>> names;  ///< of layer 1 and up
}

int Define(std::string_view name) {
    if (Find(name) < 0) {
        // With layer 0, which is not in the list, 31 names make 32.
        if (names->size() == 31) throw std::length_error("All 32 layers are taken.");
        names->emplace_back(name);
    }
    return Find(name);
}

int Find(std::string_view name) {
    const auto found = std::ranges::find(*names, name);
    // The first name is layer 1.
    return found == names->end() ? -1 : int(found - names->begin()) + 1;
}

}  // namespace Velmora::Layers
