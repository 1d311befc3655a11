#pragma once

#include <cstdint>

/// Time in seconds, as of the start of this frame: it stands still within a frame.
namespace Velmora::Time {

/// Real time since start-up.
double Now();
/// Real time between the previous frame and this one.
float Delta();

/// The clock that animation runs on: real time, less whatever a frame took beyond a third of a
/// second.
double GameNow();
float GameDelta();

uint64_t Frame();

/// Begins the next frame, `seconds` after the last.
void Advance(double seconds);

}  // namespace Velmora::Time
