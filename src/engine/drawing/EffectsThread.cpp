#include "engine/drawing/EffectsThread.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"

namespace Velmora {
namespace {

/// How long the thread first sleeps between two looks at whether a pass is filled, and the most
/// that this grows to: a pass takes a millisecond or several, and every look takes the turn from
/// the thread that draws.
constexpr auto FirstPause = std::chrono::microseconds(100);
constexpr auto LongestPause = std::chrono::milliseconds(1);

/// Whether `ready` is signalled; then it is deleted. Only with the turn, like every call to the
/// graphics.
bool IsSignalled(GLsync ready) {
    if (!GraphicsTurn::HeldHere()) {
        throw std::logic_error("The effects thread drove the graphics without the turn.");
    }
    const GLenum waited = glClientWaitSync(ready, 0, 0);
    if (waited == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(ready);
    if (waited == GL_WAIT_FAILED) {
        throw FatalError("The graphics could not wait for a scene to be drawn.");
    }
    return true;
}

/// Waits, without the turn, until `ready` is signalled, taking the turn only to look.
void WaitFor(GLsync ready) {
    std::chrono::microseconds pause = FirstPause;
    for (;;) {
        {
            const GraphicsTurn::Held turn;
            if (IsSignalled(ready)) return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, LongestPause);
    }
}

using Turn = std::optional<GraphicsTurn::Held>;

/// Lets the turn go until all that was handed over is filled, so that the next pass finds the one
/// before it done and does not wait for it while holding the turn.
void Settle(Turn& turn, bool takesTurnBack) {
    const GLsync filled = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    turn.reset();
    WaitFor(filled);
    if (takesTurnBack) turn.emplace();
}

/// The graphics of this thread, on the second context; or what kept them from opening.
std::exception_ptr Open(std::optional<GpuObject::Session>& session, SharedGraphics& context) {
    try {
        session.emplace(context);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

struct EffectsThread::Job {
    /// Kept by the thread that draws until `Wait` or `Developed` returns, or this thread stops.
    const Surface* scene;
    CameraRecord lens;
    Int2 outputSize;
    GLsync ready;
};

std::unique_ptr<EffectsThread> EffectsThread::Start() {
    SharedGraphics* context = Device::Current().SecondGraphics();
    if (!context) return nullptr;
    return std::make_unique<EffectsThread>(*context);
}

EffectsThread::EffectsThread(SharedGraphics& context)
    : _context(context), _thread([this] { Loop(); }) {}

EffectsThread::~EffectsThread() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    const GraphicsTurn::Aside aside;
    _thread.join();
}

void EffectsThread::Develop(const Surface& scene, const CameraRecord& lens, Int2 outputSize) {
    std::unique_lock lock(_mutex);
    WaitUntilDone(lock);
    // Covers the scene, and whatever still reads the picture that this one will overwrite.
    const GLsync ready = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    _job = std::make_unique<Job>(Job{&scene, lens, outputSize, ready});
    _busy = true;
    lock.unlock();
    _changed.notify_all();
}

void EffectsThread::Wait() {
    std::unique_lock lock(_mutex);
    WaitUntilDone(lock);
}

const Surface& EffectsThread::Developed() {
    // Idle now, this thread leaves the effects alone until the next scene is handed over.
    Wait();
    if (!_effects) throw std::logic_error("No scene has been developed.");
    return _effects->Developed();
}

void EffectsThread::WaitUntilDone(std::unique_lock<std::mutex>& lock) {
    if (_busy) {
        const GraphicsTurn::Aside aside;
        _changed.wait(lock, [&] { return !_busy; });
    }
    if (!_failure) return;
    std::exception_ptr failure = std::exchange(_failure, nullptr);
    lock.unlock();
    std::rethrow_exception(failure);
}

void EffectsThread::Loop() {
    Turn turn(std::in_place);
    std::optional<GpuObject::Session> session;
    const std::exception_ptr opening = Open(session, _context);
    for (;;) {
        turn.reset();
        const std::unique_ptr<Job> job = TakeJob();
        const std::exception_ptr failure = job && session ? DevelopJob(*job, turn) : opening;
        turn.reset();
        if (JobDone(job != nullptr, failure)) break;
        _changed.notify_all();
    }
    turn.emplace();
    _effects.reset();
    session.reset();
}

std::unique_ptr<EffectsThread::Job> EffectsThread::TakeJob() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _job || _stopping; });
    return std::move(_job);
}

std::exception_ptr EffectsThread::DevelopJob(const Job& job, Turn& turn) {
    try {
        WaitFor(job.ready);
        turn.emplace();
        if (!_effects || _effects->Developed().Size() != job.scene->Size() ||
            _effects->OutputSize() != job.outputSize) {
            _effects.emplace(job.scene->Size(), job.outputSize, true);
        }
        _effects->DevelopAside(job.lens, *job.scene, [&] { Settle(turn, true); });
        // So that the picture is whole once it is handed over.
        Settle(turn, false);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

bool EffectsThread::JobDone(bool hadJob, std::exception_ptr failure) {
    const std::lock_guard lock(_mutex);
    if (hadJob) {
        _busy = false;
        if (failure) _failure = failure;
    }
    return _stopping;
}

}  // namespace Velmora
