#pragma once

/// The environments by the names of their scenes, by which the switcher, the ambience, the opening
/// and the credits know them.
namespace Velmora::EnvironmentScene {

inline constexpr const char* Classroom = "Env_Classroom";
inline constexpr const char* Rooftop = "Env_Rooftop";
inline constexpr const char* Grassland = "Env_Grassland";

}  // namespace Velmora::EnvironmentScene
