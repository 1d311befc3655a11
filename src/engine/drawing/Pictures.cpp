#include "engine/drawing/Pictures.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/drawing/BufferOnGpu.h"
#include "engine/drawing/CameraPainter.h"
#include "engine/drawing/DynamicResolution.h"
#include "engine/drawing/Program.h"
#include "engine/platform/Device.h"

namespace Velmora::Pictures {
namespace {

std::atomic<uint64_t> drawnFrames = 0;
std::atomic<uint64_t> handedPictures = 0;
std::atomic<uint64_t> finishedPictures = 0;
std::atomic<bool> scalesSceneToCost = false;
std::atomic<float> fixedSceneScale = 1;
std::atomic<float> lastSceneScale = 1;
std::atomic<bool> lastSceneSharpened = false;

// The side where the graphics are open: on the main thread in step, or on the drawing thread.

struct Renderer {
    GpuObject::Session session;
    CameraPainter cameras;
    FlatPainter overlay;
    const bool fillsOnTheCpu = cameras.IsSoftware();
    DynamicResolution resolution;
    float sceneScale = 1;  ///< for the picture being drawn
    bool sharpens = true;  ///< whether its scene is sharpened as it is brought up to the screen

    Renderer() { LearnWhetherVertexShadersReadBuffers(); }
};

/// The renderer of the thread that is drawing a picture.
thread_local Renderer* drawing = nullptr;

Renderer& Drawing() {
    if (!drawing) throw std::logic_error("Nothing is being drawn on this thread.");
    return *drawing;
}

/// The driver learns the window's size when a picture first draws on the screen. Asked then, a
/// window destroyed from outside since it was found could give it a size that crashes it; so it is
/// asked at once, the moment the window is known to be there.
void ClaimScreen(Int2 size) {
    Surface::Screen(size).BeginDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

/// Where pictures are drawn: the renderer, once the graphics are open, and what pictures that
/// were not drawn, or not to the end, left to hand over.
struct DrawingSide {
    std::optional<Renderer> renderer;
    std::vector<Step> carried;
};

/// The steps from `from` on that hand something over, to be done before the next picture's.
std::vector<Step> HandOvers(std::vector<Step>& steps, size_t from) {
    std::vector<Step> kept;
    for (size_t i = from; i < steps.size(); ++i) {
        if (steps[i].handsOver) kept.push_back(std::move(steps[i]));
    }
    return kept;
}

/// Runs the steps in order; when one fails, those after it that hand something over are kept.
void Run(DrawingSide& side, std::vector<Step>& steps) {
    size_t next = 0;
    try {
        for (; next < steps.size(); ++next) steps[next].run();
    } catch (...) {
        side.carried = HandOvers(steps, next + 1);
        throw;
    }
}

/// Puts what the pictures before left to hand over ahead of this one's work.
void TakeCarried(DrawingSide& side, Work& picture) {
    if (side.carried.empty()) return;
    picture.work.insert(picture.work.begin(), std::make_move_iterator(side.carried.begin()),
                        std::make_move_iterator(side.carried.end()));
    side.carried.clear();
}

/// The renderer, made the first time; null when nothing can be drawn. What the picture hands over
/// is carried to the next when it is not drawn.
Renderer* OpenRenderer(DrawingSide& side, Work& picture) {
    if (!Device::Current().CanDraw()) {
        side.carried = HandOvers(picture.work, 0);
        return nullptr;
    }
    try {
        if (!side.renderer) side.renderer.emplace();
    } catch (...) {
        side.carried = HandOvers(picture.work, 0);
        throw;
    }
    return &*side.renderer;
}

/// For a picture that is shown: the share of the scene and the fast paths it takes. Whether its
/// cost is measured.
bool SetUpShown(Renderer& renderer, const Work& picture) {
    const FastPaths& paths = picture.paths;
    const bool measures = picture.show && scalesSceneToCost && paths.dynamicResolution;
    if (!picture.show) return measures;
    renderer.sceneScale = measures ? renderer.resolution.Scale() : fixedSceneScale.load();
    renderer.sharpens = !measures || renderer.resolution.Sharpens();
    lastSceneScale = renderer.sceneScale;
    lastSceneSharpened = renderer.sceneScale < 1 && renderer.sharpens;
    renderer.cameras.Choose(paths);
    if (measures) FastPathCount::Ran(&FastPathRuns::dynamicResolution);
    return measures;
}

using Clock = std::chrono::steady_clock;

void MeasureCost(Renderer& renderer, Clock::time_point began, int rows) {
    // Waited for here, before the screen is shown, where a vertical sync could hold it back.
    glFinish();
    const auto ended = Clock::now();
    renderer.resolution.Measured(std::chrono::duration<double>(ended - began).count(),
                                 std::chrono::duration<double>(ended.time_since_epoch()).count(),
                                 rows);
}

void Draw(DrawingSide& side, Work& picture) {
    TakeCarried(side, picture);
    Renderer* const renderer = OpenRenderer(side, picture);
    if (!renderer) return;
    renderer->session.DeleteReleased();
    drawing = renderer;
    const struct Done {
        ~Done() { drawing = nullptr; }
    } done;
    if (picture.show) ClaimScreen(picture.screen);
    const auto began = Clock::now();
    const bool measures = SetUpShown(*renderer, picture);
    Run(side, picture.work);
    if (!picture.show) return;
    if (measures) MeasureCost(*renderer, began, picture.screen.y);
    Device::Current().ShowFrame();
    drawnFrames.fetch_add(1, std::memory_order_relaxed);
}

PerRun<DrawingSide> inStep;

/// Draws each picture it is handed, one at a time, on a thread of its own. The next picture may be
/// handed over while one is still being drawn, once that one is about to be done: it then starts
/// at once, and is hardly older than one described as the drawing ended.
class Worker {
public:
    Worker() : _thread([this] { Loop(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }

    /// Whether a picture handed over now would be drawn straight after the one being drawn, if
    /// any: nothing is waiting, and the picture being drawn has run nearly as long as they take.
    bool IsFree() {
        std::unique_lock lock(_mutex);
        RethrowFailure(lock);
        if (_next) return false;
        if (!_drawing) return true;
        return _usual && Clock::now() + HandedAhead >= _startedAt + *_usual;
    }

    /// Waits only while another picture is waiting to be drawn.
    /// Throws what the last picture failed with; what this one hands over is drawn even then.
    void Hand(Work picture) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next; });
        handedPictures.fetch_add(1);
        if (_failure) {
            _next = Work{HandOvers(picture.work, 0)};
            lock.unlock();
            _changed.notify_all();
            lock.lock();
            RethrowFailure(lock);
        }
        _next = std::move(picture);
        lock.unlock();
        _changed.notify_all();
    }

    void Wait() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next && !_drawing; });
        RethrowFailure(lock);
    }

private:
    using Clock = std::chrono::steady_clock;
    /// How long before the picture being drawn is likely to be done the next may be handed over:
    /// a game frame or so, so that the next is described in time.
    static constexpr Clock::duration HandedAhead = std::chrono::milliseconds(5);
    /// The usual time of a picture moves by one part in this many of a new picture's difference.
    static constexpr int NewestShare = 4;

    /// Throws with the lock let go, so that nothing is taken while it is held.
    void RethrowFailure(std::unique_lock<std::mutex>& lock) {
        if (!_failure) return;
        std::exception_ptr failure = std::exchange(_failure, nullptr);
        lock.unlock();
        std::rethrow_exception(failure);
    }

    void Loop() {
        DrawingSide side;
        while (std::optional<Work> picture = TakeNext()) {
            _changed.notify_all();
            // One that opens the graphics takes far longer than pictures do, and teaches nothing.
            const bool opens = !side.renderer;
            const std::exception_ptr failure = DrawCatching(side, *picture);
            const bool teaches = picture->show && !opens;
            // What the picture held that is on the GPU is let go of here, where it is deleted.
            picture.reset();
            finishedPictures.fetch_add(1);
            Done(failure, teaches);
            _changed.notify_all();
        }
        try {
            side.renderer.reset();
        } catch (const std::exception& failure) {
            Log::Error("The graphics did not close: {}", failure.what());
        }
    }

    /// The next picture, once one is handed over; none once the thread is to stop.
    std::optional<Work> TakeNext() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _next || _stopping; });
        if (!_next) return std::nullopt;
        std::optional<Work> next = std::exchange(_next, std::nullopt);
        _drawing = true;
        _startedAt = Clock::now();
        return next;
    }

    static std::exception_ptr DrawCatching(DrawingSide& side, Work& picture) {
        try {
            Draw(side, picture);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    /// Keeps what the picture failed with; one that `teaches` says what a shown picture takes.
    void Done(std::exception_ptr failure, bool teaches) {
        const std::lock_guard lock(_mutex);
        if (failure) _failure = failure;
        if (teaches) {
            // Smoothed over the last few, so that one slow picture does not hold the next: each
            // picture moves it a quarter of the way to what it took.
            const Clock::duration took = Clock::now() - _startedAt;
            _usual = _usual ? *_usual + (took - *_usual) / NewestShare : took;
        }
        _drawing = false;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Work> _next;
    bool _drawing = false;
    Clock::time_point _startedAt;
    std::optional<Clock::duration> _usual;  ///< what a shown picture takes to draw
    bool _stopping = false;
    std::exception_ptr _failure;
    std::thread _thread;  ///< last, so that it starts once the rest is made
};

Worker* worker = nullptr;

}  // namespace

bool IsFree() {
    return !worker || worker->IsFree();
}

void Hand(Work picture) {
    if (worker) return worker->Hand(std::move(picture));
    handedPictures.fetch_add(1);
    const struct Finish {
        ~Finish() { finishedPictures.fetch_add(1); }
    } finish;
    Work drawn = std::move(picture);
    Draw(*inStep, drawn);
}

void Wait() {
    if (worker) worker->Wait();
}

void StartThread() {
    if (worker) throw std::logic_error("There is a drawing thread already.");
    worker = new Worker;
}

void StopThread() {
    delete std::exchange(worker, nullptr);
}

void ScaleToCost(bool on) {
    scalesSceneToCost = on;
}

void FixScale(float share) {
    fixedSceneScale = share;
}

float LastScale() {
    return lastSceneScale;
}

bool LastSharpened() {
    return lastSceneSharpened;
}

uint64_t Drawn() {
    return drawnFrames.load(std::memory_order_relaxed);
}

uint64_t Handed() {
    return handedPictures;
}

uint64_t Finished() {
    return finishedPictures;
}

void PaintCamera(CameraRecord& camera) {
    Renderer& renderer = Drawing();
    renderer.cameras.Paint(camera, renderer.sceneScale, renderer.sharpens);
}

void PaintOverlay(const std::vector<FlatRecord>& layers, Int2 size) {
    Renderer& renderer = Drawing();
    Surface::Screen(size).BeginDrawing();
    renderer.overlay.Paint(layers, size);
}

void ClearScreen(Int2 size) {
    Surface::Screen(size).BeginDrawing();
    ApplyDrawState({});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void FinishOnTheGpu() {
    glFinish();
}

}  // namespace Velmora::Pictures
