/*
 * Delays the sound by one block, so the gain can slope down before a peak comes out. The span must
 * hold a whole number of such blocks.
 */
#include "engine/sound/Limiter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Velmora {
namespace {
/// In look-aheads. Longer than a bass note's cycle, whose shape the gain would otherwise follow.
constexpr int HoldSteps = 45;
constexpr float RecoveryPerStep = 0.004f;
}  // namespace

void Limiter::Process(std::span<float> stereo) {
    for (; !stereo.empty(); stereo = stereo.subspan(_waiting.size())) {
        // Starting at the ceiling keeps `limit` at 1 or below; a peak of twice the ceiling gives
        // 0.5.
        float peak = Ceiling;
        for (size_t i = 0; i < _waiting.size(); ++i) peak = std::max(peak, std::abs(stereo[i]));
        const float limit = Ceiling / peak;

        const float wanted = _hold > 0 ? _gain : _gain + (1 - _gain) * RecoveryPerStep;
        // The gain reached here must suit both the block leaving now and the one after it.
        const float next = std::min({wanted, limit, _waitingLimit});
        _hold = next < wanted ? HoldSteps : std::max(0, _hold - 1);

        for (size_t i = 0; i < _waiting.size(); ++i) {
            const float gain = _gain + (next - _gain) * float(i / 2) / LookAheadFrames;
            stereo[i] = std::exchange(_waiting[i], stereo[i]) * gain;
        }
        _gain = next;
        _waitingLimit = limit;
    }
}

}  // namespace Velmora
