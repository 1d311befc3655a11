#include "engine/drawing/DynamicResolution.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/Log.h"

namespace Velmora {

int DynamicResolution::LeastStep(int rows) {
    int least = 0;
    while (least + 1 < int(Steps.size()) && Steps[least + 1] * float(rows) >= float(FewestRows))
        ++least;
    return least;
}

void DynamicResolution::Measured(double seconds, double now, int rows) {
    if (!_changedAt) _changedAt = now;
    // Another screen spreads the scene over other pixels.
    if (rows != _rows) {
        _rows = rows;
        _fixed = 0;
        _fixedCount = 0;
        _left.reset();
        _climbFailedAt = {};
    }
    // A window made smaller takes what is left of its pixels at once.
    const int last = LeastStep(rows);
    if (_step > last) {
        Move(last, now, std::nullopt);
        return Tell(now);
    }
    _costs[_next] = seconds;
    _next = (_next + 1) % Window;
    _measured = std::min(_measured + 1, Window);
    if (_measured < Window) return Tell(now);

    // The middle of the recent pictures: a single slow one, as when a shader is compiled, counts
    // for nothing.
    std::array<double, Window> recent = _costs;
    std::ranges::nth_element(recent, recent.begin() + Window / 2);
    const double typical = recent[Window / 2];
    if (_left) Learn(typical);

    const bool waited = now - *_changedAt >= ClimbAfterSeconds;
    if (typical > _budget * DropAbove && _step < last) {
        // So soon after a climb, it was a mistake.
        if (_climbedFrom && _climbedFrom->first == _step + 1 && !waited)
            _climbFailedAt[_step + 1] = FailedClimb{_climbedFrom->second, now};
        Move(_step + 1, now, typical);
    } else if (_step > 0 && waited && MayClimb(typical, now)) {
        const double growth = double(Steps[_step - 1]) / Scale();
        const double reckoned = Fixed(typical) + (typical - Fixed(typical)) * growth * growth;
        if (reckoned < _budget * ClimbBelow) Move(_step - 1, now, typical, reckoned);
    }
    Tell(now);
}

bool DynamicResolution::MayClimb(double typical, double now) const {
    const std::optional<FailedClimb>& failed = _climbFailedAt[_step];
    return !failed || typical < failed->cost * RetryBelow || now - failed->at >= RetryAfterSeconds;
}

void DynamicResolution::Learn(double typical) {
    const auto [scale, cost] = *std::exchange(_left, std::nullopt);
    const double before = double(scale) * scale;
    const double after = double(Scale()) * Scale();
    // cost = fixed + before x g, and typical = fixed + after x g.
    const double fixed = (typical * before - cost * after) / (before - after);
    // Outside these the scene itself changed as the step was taken, and shows nothing.
    if (fixed < 0 || fixed > std::min(cost, typical)) return;
    _fixedSeen[_fixedCount++ % _fixedSeen.size()] = fixed;
    const auto seen = std::span(_fixedSeen).first(std::min<size_t>(_fixedCount, _fixedSeen.size()));
    _fixed = std::ranges::min(seen);
}

void DynamicResolution::Move(int step, double now, std::optional<double> typical,
                             std::optional<double> reckoned) {
    const float from = _untold ? _untold->from : Scale();
    _untold = Step{.from = from,
                   .count = (_untold ? _untold->count : 0) + 1,
                   .typical = typical,
                   .reckoned = reckoned,
                   .fixed = typical ? Fixed(*typical) : 0};
    _left.reset();
    if (typical) _left = {Scale(), *typical};
    _climbedFrom.reset();
    if (reckoned) _climbedFrom = {_step, *typical};
    _step = step;
    _changedAt = now;
    _measured = 0;
    _next = 0;
}

void DynamicResolution::Tell(double now) {
    if (!_untold || (_toldAt && now - *_toldAt < TellEverySeconds)) return;
    const Step told = *std::exchange(_untold, std::nullopt);
    _toldAt = now;
    const std::string steps =
        told.count > 1 ? fmt::format("from {:g}% in {} steps", told.from * 100, told.count)
                       : fmt::format("from {:g}%", told.from * 100);
    const double ms = 1000;
    std::string cause;
    if (!told.typical) {
        cause = fmt::format("the screen has only {} rows", _rows);
    } else if (told.reckoned) {
        cause = fmt::format(
            "pictures took {:.1f} ms, and would take {:.1f} ms there ({:.1f} ms whatever the "
            "scene's size), under {:.1f} ms",
            *told.typical * ms, *told.reckoned * ms, told.fixed * ms, _budget * ClimbBelow * ms);
    } else {
        cause = fmt::format("pictures took {:.1f} ms, over {:.1f} ms", *told.typical * ms,
                            _budget * DropAbove * ms);
    }
    Log::Info("[DynamicResolution] The scene at {:g}% of the screen's width ({}): {}",
              Scale() * 100, steps, cause);
}

}  // namespace Velmora
