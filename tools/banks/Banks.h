/*
 * Each builder returns its BankWriter by value, for the caller to write.
 */
#pragma once

#include "BankWriter.h"

namespace Velmora::Tools {

BankWriter MakeHarmonica(const std::filesystem::path& soundFont);
BankWriter MakePiano(const std::filesystem::path& soundFont);
BankWriter MakeAmbience();

}  // namespace Velmora::Tools
