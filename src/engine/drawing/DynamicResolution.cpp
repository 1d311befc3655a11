/*
 * Collects the cost of each picture in a ring and, once it is full, lets its middle value decide
 * whether to drop a step, climb one or switch the sharpening. Changes go through Move or Sharpen,
 * which empty the ring, so that costs from before and after are not mixed. The first full ring
 * after a change also shows what the change did to the cost, and Rise reckons with that before it
 * climbs or sharpens. Changes wait as untold records until Tell may log them.
 */
#include "engine/drawing/DynamicResolution.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/Log.h"

namespace Velmora {

// At 600 rows, 0.875 leaves 525 and 0.75 leaves 450, but 0.625 only 375, so the answer is step 2.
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
        _sharpeningFailedAt = {};
        _sharpening = 0;
    }
    // A window made smaller takes what is left of its pixels at once.
    const int last = LeastStep(rows);
    if (_step > last) {
        // This picture's cost is not stored, as it was drawn at the scale being left.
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
    // Works on a copy, since it reorders the values and the ring must keep its order for the
    // oldest to be overwritten next.
    std::ranges::nth_element(recent, recent.begin() + Window / 2);
    const double typical = recent[Window / 2];
    if (_left) Learn(typical);
    const double tooDear = _budget * DropAbove;
    // What the sharpening adds, first measured since it went on: kept for reckoning with only
    // where it held, as more of the scene may have begun to move just then.
    std::optional<double> added;
    if (_sharpens && _sharpenedFrom) {
        added = std::max(typical - *std::exchange(_sharpenedFrom, std::nullopt), 0.0);
        if (typical <= tooDear) _sharpening = *added;
    }
    // What pictures would cost without the sharpening, which the steps on either side lack.
    const double plain = _sharpens ? std::max(typical - added.value_or(_sharpening), 0.0) : typical;

    const bool waited = now - *_changedAt >= ClimbAfterSeconds;
    // With 18.3 ms as the limit, a sharpened picture of 19 ms that costs 16 ms plain loses only
    // its sharpening. At 18.8 ms plain it drops a step instead, unless it is already at the last
    // one.
    if (typical > tooDear && _sharpens && (plain <= tooDear || _step == last)) {
        // So soon after it went on, it was a mistake.
        if (!waited) _sharpeningFailedAt[_step] = Failed{plain, now};
        Sharpen(false, now, typical);
    } else if (typical > tooDear && _step < last) {
        // So soon after a climb, it was a mistake.
        if (_climbedFrom && _climbedFrom->first == _step + 1 && !waited)
            _climbFailedAt[_step + 1] = Failed{_climbedFrom->second, now};
        // Passes the plain cost because Move also ends the sharpening, so Learn compares
        // unsharpened pictures on both sides.
        Move(_step + 1, now, plain);
    } else if (_step > 0 && waited) {
        Rise(plain, typical, now);
    }
    Tell(now);
}

bool DynamicResolution::MayRetry(const std::optional<Failed>& failed, double typical, double now) {
    return !failed || typical < failed->cost * RetryBelow || now - failed->at >= RetryAfterSeconds;
}

void DynamicResolution::Rise(double plain, double typical, double now) {
    if (MayRetry(_climbFailedAt[_step], plain, now)) {
        const double growth = double(Steps[_step - 1]) / Scale();
        // Only the part that grows is scaled, by the growth in pixels. From 0.5 to 0.625 that is
        // 1.25 squared, so 10 ms with 2 ms fixed becomes 2 + 8 x 1.5625 = 14.5 ms.
        const double reckoned = Fixed(plain) + (plain - Fixed(plain)) * growth * growth;
        if (reckoned < _budget * ClimbBelow) return Move(_step - 1, now, plain, reckoned);
    }
    // Reached when the climb would not fit or may not be retried yet. Until sharpening has been
    // measured it is reckoned to add nothing.
    const double reckoned = typical + _sharpening;
    if (!_sharpens && MayRetry(_sharpeningFailedAt[_step], typical, now) &&
        reckoned < _budget * ClimbBelow) {
        Sharpen(true, now, typical, reckoned);
    }
}

void DynamicResolution::Sharpen(bool on, double now, double typical,
                                std::optional<double> reckoned) {
    _untoldSharpening = Sharpening{.on = on, .typical = typical, .reckoned = reckoned};
    _sharpens = on;
    _sharpenedFrom.reset();
    if (on) _sharpenedFrom = typical;
    _left.reset();
    // Forgotten so that a later drop is not blamed on a climb from before the sharpening changed.
    _climbedFrom.reset();
    Restart(now);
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
    // Only the slots already filled are looked at, or the initial zeros would win the minimum.
    const auto seen = std::span(_fixedSeen).first(std::min<size_t>(_fixedCount, _fixedSeen.size()));
    _fixed = std::ranges::min(seen);
}

void DynamicResolution::Move(int step, double now, std::optional<double> typical,
                             std::optional<double> reckoned) {
    // Steps not yet told are merged: the first scale left is kept and the count grows, while the
    // costs are those of the latest step. Both this and `_left` need the old scale, so they come
    // before `_step` changes.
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
    _sharpens = false;
    _sharpenedFrom.reset();
    Restart(now);
}

void DynamicResolution::Restart(double now) {
    _changedAt = now;
    // The old costs may stay in the ring, as none is read until a full window has overwritten
    // them.
    _measured = 0;
    _next = 0;
}

void DynamicResolution::Tell(double now) {
    // A change held back here stays untold, and a later picture's call logs it once the second has
    // passed.
    if ((!_untold && !_untoldSharpening) || (_toldAt && now - *_toldAt < TellEverySeconds)) return;
    _toldAt = now;
    const double ms = 1000;
    if (_untold) TellStep(*std::exchange(_untold, std::nullopt));
    if (!_untoldSharpening) return;
    const Sharpening told = *std::exchange(_untoldSharpening, std::nullopt);
    if (told.on) {
        Log::Info(
            "[DynamicResolution] The scene at {:g}% of the screen's width is sharpened as it is "
            "brought up to the screen: pictures took {:.1f} ms, and would take {:.1f} ms so, "
            "under {:.1f} ms",
            Scale() * 100, told.typical * ms, *told.reckoned * ms, _budget * ClimbBelow * ms);
    } else {
        Log::Info(
            "[DynamicResolution] The scene at {:g}% of the screen's width is no longer sharpened "
            "as it is brought up to the screen: pictures took {:.1f} ms, over {:.1f} ms",
            Scale() * 100, told.typical * ms, _budget * DropAbove * ms);
    }
}

void DynamicResolution::TellStep(const Step& told) const {
    const std::string steps =
        told.count > 1 ? fmt::format("from {:g}% in {} steps", told.from * 100, told.count)
                       : fmt::format("from {:g}%", told.from * 100);
    const double ms = 1000;
    std::string cause;
    // No typical cost means the screen forced the step, a reckoned cost means a climb, and a
    // typical cost alone means a drop.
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
