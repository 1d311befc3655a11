#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/Graphics.h"

/// While it lives, the scene is drawn with as many pixels as the pictures can afford, as in the
/// game. The share of the screen's width that it had, on average over the
/// counted frames, is the counter "scale".
class SceneScaling {
public:
    explicit SceneScaling(benchmark::State& state) : _state(state) {
        Velmora::Graphics::ScaleSceneToCost(true);
    }
    ~SceneScaling() {
        Velmora::Graphics::ScaleSceneToCost(false);
        _state.counters["scale"] = benchmark::Counter(_sum, benchmark::Counter::kAvgIterations);
    }

    /// After each timed frame.
    void Count() { _sum += Velmora::Graphics::SceneScale(); }

private:
    benchmark::State& _state;
    double _sum = 0;
};
