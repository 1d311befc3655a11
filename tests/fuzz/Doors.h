#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The ways in which bytes from outside enter the game. A door takes any input, carries it as far
/// as the game would, and throws only when the game has gone wrong.
namespace Velmora::Fuzzing {

struct Door {
    /// True when the input was accepted.
    bool (*enter)(std::string_view input);
    /// Inputs that are accepted, for the fuzzer to start from.
    std::vector<std::string> (*seeds)();
};

extern const Door TextCode;
extern const Door CardPicture;
extern const Door SavedGame;

}  // namespace Velmora::Fuzzing
