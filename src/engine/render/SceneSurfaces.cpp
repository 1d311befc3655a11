/*
 * Lends scene surfaces from a pool guarded by a mutex, with GPU fences that keep a surface from
 * being drawn into while commands of another context still read it. `Take` hands out a slot, and
 * `GiveBack` frees it and leaves a fence that the next `Take` of that slot waits for. Each loan
 * shares ownership of the pool, so it may outlive the `SceneSurfaces` that made it.
 */
#include "engine/render/SceneSurfaces.h"

#include <GLES3/gl31.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/PostEffects.h"

namespace Velmora {
namespace {

constexpr GLuint64 WaitNanoseconds = 1'000'000'000;

}  // namespace

GpuFence GpuFence::Place() {
    GpuFence fence;
    fence._sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Unflushed, the fence could stay queued in this context, and a `Wait` in another, which
    // cannot flush it, might never end.
    glFlush();
    return fence;
}

GpuFence& GpuFence::operator=(GpuFence&& other) noexcept {
    // The fence held until now goes into `taken` and is deleted with it.
    GpuFence taken(std::move(other));
    std::swap(_sync, taken._sync);
    return *this;
}

GpuFence::~GpuFence() {
    if (_sync) glDeleteSync(GLsync(_sync));
}

void GpuFence::Wait() {
    // The handle is taken out first, so a second `Wait` returns at once and the destructor does
    // not delete it again.
    const GLsync sync = GLsync(std::exchange(_sync, nullptr));
    if (!sync) return;
    const struct Deleted {
        GLsync sync;
        ~Deleted() { glDeleteSync(sync); }
    } deleted{sync};
    // A timeout only goes round again, so the wait lasts as long as the GPU needs.
    for (;;) {
        const GLenum result = glClientWaitSync(sync, 0, WaitNanoseconds);
        if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED) return;
        if (result == GL_WAIT_FAILED) {
            throw FatalError("The graphics driver lost track of its own work.");
        }
    }
}

struct SceneSurfaces::Lent::Slot {
    Surface surface;
    bool lent = true;
    GpuObject::Context takenIn = GpuObject::Context::Screen;
    GpuFence readBy;  ///< passed once the GPU has done with what read it in the other context
};

struct SceneSurfaces::Lent::Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<Slot>> slots;
};

SceneSurfaces::Lent::~Lent() {
    if (_givenBack) return;
    const std::lock_guard lock(_pool->mutex);
    std::erase_if(_pool->slots, [&](const auto& slot) { return slot.get() == _slot; });
}

const Surface& SceneSurfaces::Lent::Get() const {
    return _slot->surface;
}

void SceneSurfaces::Lent::GiveBack() {
    if (std::exchange(_givenBack, true)) return;
    // A context keeps its own work in order.
    GpuFence fence = GpuObject::Current() == _slot->takenIn ? GpuFence() : GpuFence::Place();
    {
        // Fence and flag change under one lock, so `Take` cannot find a free slot without its
        // fence.
        const std::lock_guard lock(_pool->mutex);
        _slot->readBy = std::move(fence);
        _slot->lent = false;
    }
}

SceneSurfaces::SceneSurfaces() : _pool(std::make_shared<Lent::Pool>()) {}

SceneSurfaces::~SceneSurfaces() {
    const std::lock_guard lock(_pool->mutex);
    // Slots still lent stay, because their loans point into them.
    std::erase_if(_pool->slots, [](const auto& slot) { return !slot->lent; });
}

std::shared_ptr<SceneSurfaces::Lent> SceneSurfaces::Take(Int2 size) {
    std::unique_lock lock(_pool->mutex);
    std::vector<std::unique_ptr<Lent::Slot>>& slots = _pool->slots;
    // What is of another size is no longer drawn into.
    std::erase_if(slots,
                  [&](const auto& slot) { return !slot->lent && slot->surface.Size() != size; });
    const auto free = std::ranges::find_if(
        slots, [&](const auto& slot) { return !slot->lent && slot->surface.Size() == size; });
    Lent::Slot* slot =
        free != slots.end()
            ? free->get()
            : slots.emplace_back(new Lent::Slot{PostEffects::SceneSurface(size)}).get();
    slot->lent = true;
    slot->takenIn = GpuObject::Current();
    GpuFence readBy = std::move(slot->readBy);
    // The slot is already marked as lent, so the wait can go on without holding up a `GiveBack` on
    // another thread.
    lock.unlock();
    readBy.Wait();
    return std::shared_ptr<Lent>(new Lent(_pool, slot));
}

}  // namespace Velmora
