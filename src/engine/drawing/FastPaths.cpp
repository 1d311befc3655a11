/*
 * Decides from the driver's name whether it fills on the CPU, unless a test has set the answer,
 * and tallies fast path runs in counters shared by the whole process.
 */
#include "engine/drawing/FastPaths.h"

#include <atomic>

namespace Velmora {
namespace {

/// -1 as the name says, else 0 or 1.
std::atomic<int> takenAs = -1;

std::atomic<uint64_t> stillScene, piecesAndShaft, dynamicResolution;

std::atomic<uint64_t>& Counter(uint64_t FastPathRuns::*path) {
    // Pointers to members cannot index an array, so they are compared one by one.
    if (path == &FastPathRuns::stillScene) return stillScene;
    if (path == &FastPathRuns::piecesAndShaft) return piecesAndShaft;
    return dynamicResolution;
}

}  // namespace

bool FillsOnTheCpu(std::string_view name) {
    const int taken = takenAs.load();
    // A forced answer wins over the name: 1 gives true, 0 false.
    if (taken >= 0) return taken == 1;
    return name.find("llvmpipe") != name.npos;
}

void TakeAsFillingOnTheCpu(std::optional<bool> fills) {
    takenAs = fills ? int(*fills) : -1;
}

void FastPathCount::Ran(uint64_t FastPathRuns::*path) {
    // Relaxed is enough, as no other data is read on the strength of a count.
    Counter(path).fetch_add(1, std::memory_order_relaxed);
}

FastPathRuns FastPathCount::Runs() {
    FastPathRuns runs;
    for (const auto path : {&FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft,
                            &FastPathRuns::dynamicResolution}) {
        runs.*path = Counter(path).load(std::memory_order_relaxed);
    }
    return runs;
}

}  // namespace Velmora
