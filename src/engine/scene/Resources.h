#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

/// Assets by name, each loaded once and kept for the run. A type takes part by offering
/// `static std::shared_ptr<T> Load(std::string_view name)`, null when there is no such asset.
namespace Velmora::Resources {

std::shared_ptr<void>& Slot(std::type_index type, std::string_view name);
[[noreturn]] void ThrowMissing(std::string_view name);

/// Files something made in code under a name.
template <class T>
void Provide(std::string_view name, std::shared_ptr<T> resource) {
    Slot(typeid(T), name) = std::move(resource);
}

/// Null when there is none.
template <class T>
std::shared_ptr<T> Find(std::string_view name) {
    std::shared_ptr<void>& slot = Slot(typeid(T), name);
    if constexpr (requires { T::Load(name); }) {
        if (!slot) slot = T::Load(name);
    }
    return std::static_pointer_cast<T>(slot);
}

/// For what the game cannot do without: throws a `FatalError` that names it.
template <class T>
std::shared_ptr<T> Get(std::string_view name) {
    auto found = Find<T>(name);
    if (!found) ThrowMissing(name);
    return found;
}

}  // namespace Velmora::Resources
