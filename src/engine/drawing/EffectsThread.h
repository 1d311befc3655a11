#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/drawing/GraphicsTurn.h"
#include "engine/drawing/Picture.h"
#include "engine/drawing/PostEffects.h"

namespace Velmora {

class SharedGraphics;

/// Develops a scene on a thread and a graphics context of its own, while the thread that draws
/// sets up the next one. A software renderer has a thread wait at each pass of the effects until
/// the one before it is filled; here those waits are this thread's, and the thread that draws goes
/// on, its triangles filled between the passes. One scene is developed at a time. The two take
/// turns at handing work over (GraphicsTurn.h); this thread holds the turn only for that.
class EffectsThread {
public:
    /// Started on the thread that draws, with the device's second context. Null where there is
    /// none.
    static std::unique_ptr<EffectsThread> Start();
    explicit EffectsThread(SharedGraphics& context);
    ~EffectsThread();

    /// Develops `scene` aside for an output of `outputSize`, once all that was asked of the
    /// device's context before is done; `scene` is not to be drawn into until `Wait` or
    /// `Developed` returns. Waits first for the scene before, if that is not done.
    void Develop(const Surface& scene, const CameraRecord& lens, Int2 outputSize);
    /// Waits for the last scene, and gives it developed at its own size, good until the next
    /// `Develop`. Throws what went wrong on the way.
    const Surface& Developed();
    /// Waits until the last scene is no longer read, and throws what went wrong on the way.
    void Wait();

private:
    struct Job;

    void Loop();
    /// Waits for a scene to develop; null when the thread is to stop.
    std::unique_ptr<Job> TakeJob();
    /// Develops it, taking the turn for each pass and letting it go while the pass is filled.
    /// Gives what went wrong, if anything.
    std::exception_ptr DevelopJob(const Job& job, std::optional<GraphicsTurn::Held>& turn);
    /// Tells the thread that draws that the job, if any, is done; whether this thread is to stop.
    bool JobDone(bool hadJob, std::exception_ptr failure);
    /// Waits, holding `lock`, until nothing is left to do; and throws if that failed.
    void WaitUntilDone(std::unique_lock<std::mutex>& lock);

    SharedGraphics& _context;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::unique_ptr<Job> _job;
    bool _busy = false;
    bool _stopping = false;
    std::exception_ptr _failure;
    /// On the thread of its own, which alone touches it.
    std::optional<PostEffects> _effects;
    std::thread _thread;  ///< last, so that it starts once the rest is made
};

}  // namespace Velmora
