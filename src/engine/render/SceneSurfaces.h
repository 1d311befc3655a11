#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/Surface.h"

namespace Velmora {

/// A point in what one context has asked of the GPU, which another can wait for.
class GpuFence {
public:
    /// After everything asked so far on this thread, which is sent on to the GPU.
    static GpuFence Place();

    GpuFence() = default;
    GpuFence(GpuFence&& other) noexcept : _sync(std::exchange(other._sync, nullptr)) {}
    GpuFence& operator=(GpuFence&& other) noexcept;
    ~GpuFence();

    /// Until the GPU has done all that was asked before it. Throws a `FatalError` when the
    /// driver cannot tell.
    void Wait();

private:
    void* _sync = nullptr;
};

/// The surfaces that the screen's cameras draw their scenes into, lent by the thread that draws the
/// scenes to the one that develops them on the screen. A surface is drawn into again only once the
/// GPU has done with what read it, so that the next scene can be drawn while the last is developed:
/// with one picture being developed and one waiting for it, three take turns for each camera.
class SceneSurfaces {
public:
    class Lent {
    public:
        Lent(const Lent&) = delete;
        /// One that was never given back is not drawn into again.
        ~Lent();

        const Surface& Get() const;
        /// Where it was read, once everything that reads it has been asked of the GPU.
        void GiveBack();

    private:
        friend class SceneSurfaces;
        struct Slot;
        struct Pool;
        Lent(std::shared_ptr<Pool> pool, Slot* slot) : _pool(std::move(pool)), _slot(slot) {}

        std::shared_ptr<Pool> _pool;
        Slot* _slot;
        bool _givenBack = false;
    };

    SceneSurfaces();
    SceneSurfaces(const SceneSurfaces&) = delete;
    ~SceneSurfaces();

    /// One of that size that nothing reads any more, made if need be. On the thread that draws
    /// the scenes.
    std::shared_ptr<Lent> Take(Int2 size);

private:
    std::shared_ptr<Lent::Pool> _pool;
};

}  // namespace Velmora
