/*
 * Keeps shared resources in a map by type and name.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/base/PerRun.h"
#include "engine/platform/Files.h"

namespace Velmora::Resources {
namespace {
PerRun<std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>> slots;
}

std::shared_ptr<void>& Slot(std::type_index type, std::string_view name) {
    // A first request makes an empty slot; the reference stays valid as others are added.
    return (*slots)[{type, std::string(name)}];
}

void ThrowMissing(std::string_view name) {
    Assets::ThrowMissing(name);
}

}  // namespace Velmora::Resources
