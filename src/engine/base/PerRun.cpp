#include "engine/base/PerRun.h"

#include <vector>

namespace Velmora {
namespace {

std::vector<std::function<void()>>& Endings() {
    static std::vector<std::function<void()>> endings;
    return endings;
}

}  // namespace

void AtEndOfRun(std::function<void()> action) {
    Endings().push_back(std::move(action));
}

void ResetPerRunState() {
    // A destructor may bring another value back to life, so the list can grow meanwhile.
    while (!Endings().empty()) {
        const auto action = std::move(Endings().back());
        Endings().pop_back();
        action();
    }
}

}  // namespace Velmora
