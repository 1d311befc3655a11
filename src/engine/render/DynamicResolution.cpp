#include "engine/render/DynamicResolution.h"

#include <algorithm>

namespace Velmora {

int DynamicResolution::LeastStep(int rows) {
    int least = 0;
    while (least + 1 < int(Steps.size()) && Steps[least + 1] * float(rows) >= float(FewestRows))
        ++least;
    return least;
}

void DynamicResolution::Measured(double seconds, double now, int rows) {
    if (!_changedAt) _changedAt = now;
    // A window made smaller takes what is left of its pixels at once.
    const int last = LeastStep(rows);
    if (_step > last) return Move(last, now);
    _costs[_next] = seconds;
    _next = (_next + 1) % Window;
    _measured = std::min(_measured + 1, Window);
    if (_measured < Window) return;

    // The middle of the recent pictures: a single slow one, as when a shader is compiled, counts
    // for nothing.
    std::array<double, Window> recent = _costs;
    std::ranges::nth_element(recent, recent.begin() + Window / 2);
    const double typical = recent[Window / 2];

    if (typical > _budget * DropAbove && _step < last) return Move(_step + 1, now);
    if (_step > 0 && now - *_changedAt >= ClimbAfterSeconds) {
        const double growth = Steps[_step - 1] / Steps[_step];
        if (typical * growth * growth < _budget * ClimbBelow) return Move(_step - 1, now);
    }
}

void DynamicResolution::Move(int step, double now) {
    _step = step;
    _changedAt = now;
    _measured = 0;
    _next = 0;
}

}  // namespace Velmora
