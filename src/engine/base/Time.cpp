/*
 * Keeps a real clock and a capped game clock that move together, only in Advance. The readers
 * share one state, which is remade for each run, so times and frame count start again at 0.
 */
#include "engine/base/Time.h"

#include <algorithm>

#include "engine/base/PerRun.h"

namespace Velmora::Time {
namespace {

constexpr double LongestGameStep = 1.0 / 3;

struct State {
    double now = 0, delta = 0;
    double gameNow = 0, gameDelta = 0;
    uint64_t frame = 0;
};
PerRun<State> state;

}  // namespace

double Now() {
    return state->now;
}

float Delta() {
    return float(state->delta);
}

double GameNow() {
    return state->gameNow;
}

float GameDelta() {
    return float(state->gameDelta);
}

uint64_t Frame() {
    return state->frame;
}

void Advance(double seconds) {
    state->now += state->delta = seconds;
    // A frame of 0.5 s moves the real clock by 0.5 and this one by a third.
    state->gameNow += state->gameDelta = std::min(seconds, LongestGameStep);
    ++state->frame;
}

}  // namespace Velmora::Time
