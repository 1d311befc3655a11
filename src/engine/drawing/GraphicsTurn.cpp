#include "engine/drawing/GraphicsTurn.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Velmora::GraphicsTurn {
namespace {

enum class Holder { Drawing, Effects, Nobody };

std::mutex mutex;
std::condition_variable changed;
Holder holder = Holder::Drawing;
int asking = 0;
/// Whether `asking` is above nought, read without the lock.
std::atomic<bool> asked{false};
/// Whether the thread that draws waits in `GiveWay` for the turn it gave.
bool givenWay = false;
thread_local bool heldHere = false;

}  // namespace

void GiveWay() {
    if (!asked.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex);
    if (asking == 0) return;
    givenWay = true;
    holder = Holder::Nobody;
    changed.notify_all();
    changed.wait(lock, [] { return holder == Holder::Drawing; });
    givenWay = false;
}

Aside::Aside() {
    {
        const std::lock_guard lock(mutex);
        holder = Holder::Nobody;
    }
    changed.notify_all();
}

Aside::~Aside() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [] { return holder == Holder::Nobody; });
    holder = Holder::Drawing;
}

Held::Held() {
    std::unique_lock lock(mutex);
    ++asking;
    asked.store(true, std::memory_order_release);
    changed.wait(lock, [] { return holder == Holder::Nobody; });
    holder = Holder::Effects;
    --asking;
    asked.store(asking > 0, std::memory_order_release);
    heldHere = true;
}

bool HeldHere() {
    return heldHere;
}

Held::~Held() {
    heldHere = false;
    {
        const std::lock_guard lock(mutex);
        // A turn given between two draws is one turn: a run of quick passes waits for the next.
        holder = givenWay ? Holder::Drawing : Holder::Nobody;
    }
    changed.notify_all();
}

}  // namespace Velmora::GraphicsTurn
