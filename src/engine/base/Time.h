#pragma once

#include <cstdint>

/// Time in seconds, as of the start of this frame: it stands still within a frame.
namespace Velmora::Time {

/// Real time since start-up. What keeps time reads it: clocks, timers, moves and fades of a set
/// length, and the interface.
double Now();
/// Real time between the previous frame and this one.
float Delta();

/// The clock that animation runs on: real time, less whatever a frame took beyond a third of a
/// second. What moves to look alive reads it, so that it does not leap after a long frame.
double GameNow();
float GameDelta();

uint64_t Frame();

/// Begins the next frame, `seconds` after the last.
void Advance(double seconds);

}  // namespace Velmora::Time
