/*
 * Reports a duplicate singleton under its bare class name, then destroys its object.
 */
#include "game/core/MonoSingleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace Velmora::Core {

void RemoveDuplicate(const std::type_info& type, SceneObject& duplicate) {
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view qualified = readable ? readable.get() : type.name();
    // Without a colon, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
    Log::Warning("[{}] 已存在实例,销毁重复对象:{}", qualified.substr(qualified.rfind(':') + 1),
                 duplicate.name);
    duplicate.Destroy();
}

}  // namespace Velmora::Core
