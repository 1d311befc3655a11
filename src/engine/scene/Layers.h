#pragma once

#include <cstdint>
#include <string_view>

/// Every object is on one of 32 layers; a camera's culling mask says which it sees.
namespace Velmora::Layers {

inline constexpr int Default = 0;
inline constexpr uint32_t Everything = ~0u;

constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

/// The layer of that name, taking the next free number if it is new.
int Define(std::string_view name);
/// -1 when no layer has that name.
int Find(std::string_view name);

}  // namespace Velmora::Layers
