/*
 * Starts a thread for each piece of work and keeps its future until a later call finds it
 * finished.
 */
#include "engine/base/Task.h"

#include <future>
#include <vector>

#include "engine/base/PerRun.h"

namespace Velmora {
namespace {
PerRun<std::vector<std::future<void>>> running;
}

void RunInBackground(std::function<void()> work) {
    std::erase_if(*running, [](const std::future<void>& future) {
        return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The future must be kept: one from std::async blocks in its destructor until the work ends.
    running->push_back(std::async(std::launch::async, std::move(work)));
}

}  // namespace Velmora
