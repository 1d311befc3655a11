#include "engine/render/Graphics.h"

#include <GLES3/gl31.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/CameraPainter.h"
#include "engine/render/Compute.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Program.h"
#include "engine/render/SceneSurfaces.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

using Work = std::function<void()>;

/// What a picture asks of the GPU.
struct Picture {
    /// The scenes, and whatever else is asked of the GPU.
    std::vector<Work> work;
    /// Then, on the screen: the effects of its cameras, the interface, and read-backs.
    std::vector<Work> onScreen;
    /// What `onScreen` binds, sent to the GPU with the scenes.
    std::vector<std::shared_ptr<TextureOnGpu>> textures;
    bool show = false;  ///< ends by showing the screen
    Int2 screen{1};     ///< its size, when it is shown
};

// The main thread's side: what the game asks for, and the description of each picture.

struct Requests {
    std::vector<MeshDraw> draws;
    Signal<Camera&> beginCamera;
    Graphics::FlatSource flatSource;
    std::deque<std::shared_ptr<Material>> coldMeshMaterials;
    std::deque<FlatLayer::Batch> coldBatches;
    bool hasRendered = false;
    uint64_t pictures = 0;  ///< described by `RenderFrame`
    /// Described, and not yet handed over.
    Picture pending;
};
PerRun<Requests> requests;

std::atomic<uint64_t> drawnFrames = 0;
std::atomic<bool> scalesSceneToCost = false;
std::atomic<float> fixedSceneScale = 1;
std::atomic<float> lastSceneScale = 1;

/// Freezes each material and property block once in a camera's picture: a listener of
/// `BeginCamera` may change them for the next.
class Freezer {
public:
    std::shared_ptr<const MaterialRecord> Frozen(const std::shared_ptr<Material>& from) {
        if (!from) return nullptr;
        auto& frozen = _materials[from];
        if (!frozen) frozen = std::make_shared<const MaterialRecord>(MaterialRecord::Of(*from));
        return frozen;
    }

    /// Null when it holds nothing.
    std::shared_ptr<const FrozenProperties> Frozen(const PropertyBlock& from) {
        const auto [entry, isNew] = _blocks.try_emplace(&from);
        if (isNew) {
            FrozenProperties frozen = from.Freeze();
            if (!frozen.IsEmpty()) entry->second = std::make_shared<const FrozenProperties>(frozen);
        }
        return entry->second;
    }

private:
    std::map<std::shared_ptr<Material>, std::shared_ptr<const MaterialRecord>> _materials;
    std::map<const PropertyBlock*, std::shared_ptr<const FrozenProperties>> _blocks;
};

Int2 ScreenSize() {
    const ScreenInfo screen = Device::Exists() ? Device::Current().Screen() : ScreenInfo{};
    return glm::max(Int2(screen.width, screen.height), 1);
}

std::span<const FlatLayer> CanvasesOf(const Camera* camera) {
    return requests->flatSource ? requests->flatSource(camera) : std::span<const FlatLayer>();
}

std::vector<FlatRecord> Describe(std::span<const FlatLayer> layers, Freezer& freezer) {
    std::vector<FlatRecord> records;
    records.reserve(layers.size());
    for (const FlatLayer& layer : layers) {
        FlatRecord& record =
            records.emplace_back(FlatRecord{.vertices = layer.vertices, .indices = layer.indices});
        for (const FlatLayer::Batch& batch : layer.batches) {
            record.batches.push_back(
                {.texture = batch.texture ? batch.texture->ForDrawing() : nullptr,
                 .material = freezer.Frozen(batch.material),
                 .firstIndex = batch.firstIndex,
                 .indexCount = batch.indexCount,
                 .clip = batch.clip});
        }
    }
    return records;
}

/// Whether one of its quads is a plain, solid colour over the whole screen.
bool IsCurtain(const FlatLayer& layer, Vec2 screenSize) {
    for (const FlatLayer::Batch& batch : layer.batches) {
        if (batch.texture || batch.material || batch.clip || batch.indexCount < 6) continue;
        Bounds covered{Vec3(screenSize, 0), Vec3(0)};
        bool solid = true;
        for (uint32_t index : std::span(layer.indices).subspan(batch.firstIndex, 6)) {
            covered.Include(Vec3(layer.vertices[index].position, 0));
            solid &= layer.vertices[index].color.a == 255;
        }
        if (solid && std::max(covered.min.x, covered.min.y) < 0.5f &&
            covered.max.x > screenSize.x - 0.5f && covered.max.y > screenSize.y - 0.5f)
            return true;
    }
    return false;
}

// What a camera sees.

void AddItem(std::vector<DrawItem>& items, DrawItem item, const Mesh& mesh, int submesh) {
    item.revision = mesh.Revision();
    item.range = mesh.GetSubmesh(submesh);
    if (!item.material || item.range.indexCount == 0) return;
    item.mesh = mesh.ForDrawing();
    items.push_back(std::move(item));
}

void AddRenderer(std::vector<DrawItem>& items, const MeshRenderer& renderer, Freezer& freezer) {
    const Mesh* mesh = renderer.PosedMesh();
    if (!mesh) return;
    const Mat4& toWorld = renderer.Object().LocalToWorld();
    const Bounds bounds = mesh->GetBounds().Transformed(toWorld);
    for (int i = 0; i < std::min(mesh->SubmeshCount(), int(renderer.materials.size())); ++i) {
        AddItem(items,
                {.material = freezer.Frozen(renderer.materials[i]),
                 .properties = freezer.Frozen(renderer.properties),
                 .instances = {toWorld},
                 .bounds = bounds,
                 .layer = renderer.Object().layer,
                 .sortingOrder = renderer.sortingOrder,
                 .castShadows = renderer.castShadows,
                 .receiveShadows = renderer.receiveShadows},
                *mesh, i);
    }
}

Bounds BoundsOf(const MeshDraw& draw, std::span<const Mat4> instances) {
    if (draw.bounds) return *draw.bounds;
    Bounds bounds = draw.mesh->GetBounds().Transformed(instances.front());
    for (const Mat4& toWorld : instances)
        bounds.Include(draw.mesh->GetBounds().Transformed(toWorld));
    return bounds;
}

void AddDraw(std::vector<DrawItem>& items, const MeshDraw& draw, Freezer& freezer) {
    std::vector<Mat4> instances = draw.arguments ? std::vector{Mat4(1)} : draw.instances;
    if (!draw.mesh || instances.empty()) return;
    const Bounds bounds = BoundsOf(draw, instances);
    AddItem(items,
            {.material = freezer.Frozen(draw.material),
             .instances = std::move(instances),
             .arguments = draw.arguments ? draw.arguments->ForDrawing() : nullptr,
             .bounds = bounds,
             .layer = draw.layer,
             .castShadows = draw.castShadows,
             .receiveShadows = draw.receiveShadows},
            *draw.mesh, draw.submesh);
}

/// Every enabled renderer and every draw on those layers.
std::vector<DrawItem> CollectItems(uint32_t layerMask, std::span<const MeshDraw> draws,
                                   Freezer& freezer) {
    std::vector<DrawItem> items;
    for (const MeshRenderer* renderer : FindAll<MeshRenderer>()) {
        if (renderer->Enabled() && (layerMask & Layers::Mask(renderer->Object().layer))) {
            AddRenderer(items, *renderer, freezer);
        }
    }
    for (const MeshDraw& draw : draws) {
        if (layerMask & Layers::Mask(draw.layer)) AddDraw(items, draw, freezer);
    }
    return items;
}

std::optional<SunRecord> DescribeSun() {
    const Light* sun = Light::Current();
    if (!sun) return std::nullopt;
    return SunRecord{.rotation = sun->Object().Rotation(),
                     .color = sun->color,
                     .intensity = sun->intensity,
                     .skyFill = sun->skyFill,
                     .groundFill = sun->groundFill,
                     .shadowStrength = sun->shadowStrength,
                     .shadowBounds = sun->shadowBounds,
                     .cookie = sun->cookie ? sun->cookie->ForDrawing() : nullptr,
                     .cookieSize = sun->cookieSize,
                     .cookieOffset = sun->cookieOffset,
                     .fogColor = sun->fogColor,
                     .fogStart = sun->fogStart,
                     .fogEnd = sun->fogEnd};
}

CameraRecord DescribeCamera(const Camera& camera) {
    return {.view = camera.ViewMatrix(),
            .projection = camera.ProjectionMatrix(),
            .position = camera.Object().Position(),
            .nearClip = camera.nearClip,
            .farClip = camera.farClip,
            .orthographic = camera.orthographic,
            .background = camera.background,
            .postProcessing = camera.postProcessing,
            .redrawOnTopMask = camera.redrawOnTopMask,
            .target = camera.target ? camera.target->GetSurface() : nullptr,
            .screenSize = ScreenSize(),
            .time = float(Time::GameNow()),
            .picture = requests->pictures,
            .frame = Time::Frame(),
            .sun = DescribeSun(),
            .profile = camera.postProcessing ? Volume::CurrentProfile() : VolumeProfile{}};
}

// The side where the graphics are open: on the main thread in step, or on the drawing threads.

using Clock = std::chrono::steady_clock;

/// What is left of a picture once its scenes are drawn.
struct ScreenWork {
    std::vector<Work> work;
    bool show = false;
    Int2 screen{1};
    float sceneScale = 1;
    Clock::time_point began;  ///< its scenes
    double sceneSeconds = 0;  ///< spent on them, on their own thread
    GpuFence scenesDrawn;     ///< when they are drawn in another context
};

/// The share of the screen's width and height that pictures can afford, as the screen's side last
/// found it.
std::atomic<float> affordableScale = 1;

/// Draws every camera's scene, and the whole picture of one that draws into a texture.
struct SceneRenderer {
    CameraPainter cameras;
    SceneSurfaces surfaces;
    float sceneScale = 1;  ///< for the picture being drawn

    SceneRenderer() { ComputeShader::LearnSupport(); }
};

/// Develops the scenes of the cameras that draw on the screen, draws the interface over them, and
/// shows the picture.
struct ScreenRenderer {
    std::optional<PostEffects> effects;
    FlatPainter overlay;
    DynamicResolution resolution;

    ScreenRenderer() { affordableScale = resolution.Scale(); }

    void Develop(const CameraRecord& camera, SceneSurfaces::Lent& lent) {
        const Surface screen = Surface::Screen(camera.screenSize);
        const Surface& scene = lent.Get();
        if (!effects || effects->SceneSize() != scene.Size() ||
            effects->OutputSize() != screen.Size()) {
            effects.emplace(scene.Size(), screen.Size());
        }
        if (camera.postProcessing) {
            effects->Develop(camera, scene, screen);
        } else {
            PostEffects::Copy(scene, screen);
        }
        lent.GiveBack();
    }
};

/// The renderers of the thread that is drawing a picture, for the work it is handed.
thread_local SceneRenderer* drawingScenes = nullptr;
thread_local ScreenRenderer* drawingScreen = nullptr;

SceneRenderer& Scenes() {
    if (!drawingScenes) throw std::logic_error("No scene is being drawn on this thread.");
    return *drawingScenes;
}

ScreenRenderer& OnScreen() {
    if (!drawingScreen) throw std::logic_error("Nothing is being drawn on the screen here.");
    return *drawingScreen;
}

/// Sets a thread-local pointer for as long as it lives.
template <class T>
class Drawing {
public:
    Drawing(T*& pointer, T& to) : _pointer(pointer) { _pointer = &to; }
    Drawing(const Drawing&) = delete;
    ~Drawing() { _pointer = nullptr; }

private:
    T*& _pointer;
};

double SecondsSince(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

ScreenWork DrawScenes(SceneRenderer& scenes, Picture& picture) {
    ScreenWork left{.work = std::move(picture.onScreen),
                    .show = picture.show,
                    .screen = picture.screen,
                    .began = Clock::now()};
    if (picture.show) {
        scenes.sceneScale = scalesSceneToCost ? affordableScale.load() : fixedSceneScale.load();
        lastSceneScale = scenes.sceneScale;
    }
    left.sceneScale = scenes.sceneScale;
    const Drawing drawing(drawingScenes, scenes);
    for (Work& work : picture.work) work();
    // A unit that no shader reads.
    for (const auto& texture : picture.textures) texture->Bind(15);
    left.sceneSeconds = SecondsSince(left.began);
    return left;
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

/// With `alongside`, the scenes were drawn on another thread while the last picture was being
/// finished here, and what a picture costs is the longer of the two threads' shares.
void DrawScreen(ScreenRenderer& screen, ScreenWork& left, bool alongside) {
    const auto began = Clock::now();
    left.scenesDrawn.Wait();
    const Drawing drawing(drawingScreen, screen);
    if (left.show) ClaimScreen(left.screen);
    for (Work& work : left.work) work();
    if (!left.show) return;
    if (scalesSceneToCost) {
        // Waited for here, before the screen is shown, where a vertical sync could hold it back.
        glFinish();
        const double cost =
            alongside ? std::max(left.sceneSeconds, SecondsSince(began)) : SecondsSince(left.began);
        // One drawn at a scale since left behind says nothing of the new one.
        if (left.sceneScale == screen.resolution.Scale()) {
            screen.resolution.Measured(
                cost, std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
                left.screen.y);
        }
        affordableScale = screen.resolution.Scale();
    }
    Device::Current().ShowFrame();
    drawnFrames.fetch_add(1, std::memory_order_relaxed);
}

using Failed = std::function<void(std::exception_ptr)>;

/// Finishes each picture on the screen, on a thread of its own, in the device's first context,
/// while the scenes of the next are drawn in the second.
class ScreenThread {
public:
    explicit ScreenThread(Failed failed)
        : _failed(std::move(failed)), _thread([this] { Loop(); }) {}
    ScreenThread(const ScreenThread&) = delete;
    /// Once what it was handed is done.
    ~ScreenThread() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }

    /// Waits only while another is waiting to be drawn.
    void Hand(ScreenWork work) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next; });
        _next = std::move(work);
        lock.unlock();
        _changed.notify_all();
    }

    /// Until everything handed over is done, on the GPU too.
    void Drain() {
        Hand({.work = {[] { glFinish(); }}});
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next && !_busy; });
    }

private:
    void Loop() {
        std::optional<GpuObject::Session> session;
        std::optional<ScreenRenderer> screen;
        try {
            session.emplace(GpuObject::Context::Screen);
            screen.emplace();
        } catch (...) {
            _failed(std::current_exception());
        }
        for (;;) {
            ScreenWork work;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [&] { return _next || _stopping; });
                if (!_next) break;
                work = std::move(*std::exchange(_next, std::nullopt));
                _busy = true;
            }
            _changed.notify_all();
            try {
                if (screen && Device::Current().CanDraw()) {
                    session->DeleteReleased();
                    DrawScreen(*screen, work, true);
                }
            } catch (...) {
                _failed(std::current_exception());
            }
            // What it held that is on the GPU is let go of here.
            work = {};
            {
                const std::lock_guard lock(_mutex);
                _busy = false;
            }
            _changed.notify_all();
        }
        try {
            screen.reset();
            session.reset();
        } catch (const std::exception& failure) {
            Log::Error("The graphics did not close: {}", failure.what());
        }
    }

    Failed _failed;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<ScreenWork> _next;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;  ///< last, so that it starts once the rest is made
};

/// Draws each picture it is handed: all of it on this thread, or where the device has a second
/// context and `alongside` allows, its scenes here and the rest on a thread of its own.
class Renderer {
public:
    Renderer(bool alongside, Failed failed) {
        if (alongside && Device::Current().OpenSideGraphics()) {
            _session.emplace(GpuObject::Context::Side);
            _scenes.emplace();
            _screenThread.emplace(std::move(failed));
        } else {
            _session.emplace(GpuObject::Context::Screen);
            _scenes.emplace();
            _screen.emplace();
        }
    }

    void Draw(Picture& picture) {
        _session->DeleteReleased();
        if (!_screenThread) {
            ScreenWork left = DrawScenes(*_scenes, picture);
            return DrawScreen(*_screen, left, false);
        }
        // A read-back sees everything asked before it.
        if (!picture.show) _screenThread->Drain();
        ScreenWork left = DrawScenes(*_scenes, picture);
        if (left.work.empty() && !left.show) return;
        left.scenesDrawn = GpuFence::Place();
        _screenThread->Hand(std::move(left));
        if (!picture.show) _screenThread->Drain();
    }

private:
    // In this order, so that the thread that draws on the screen is gone before the objects that
    // it reads are deleted.
    std::optional<GpuObject::Session> _session;
    std::optional<SceneRenderer> _scenes;
    std::optional<ScreenRenderer> _screen;
    std::optional<ScreenThread> _screenThread;
};

void Draw(std::optional<Renderer>& renderer, Picture& picture, bool alongside,
          const Failed& failed) {
    if (!renderer) {
        if (!Device::Current().CanDraw()) return;
        renderer.emplace(alongside, failed);
    }
    renderer->Draw(picture);
}

PerRun<std::optional<Renderer>> inStep;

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
    void Hand(Picture picture) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next; });
        RethrowFailure(lock);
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
    /// How long before the picture being drawn is likely to be done the next may be handed over:
    /// a game frame or so, so that the next is described in time.
    static constexpr Clock::duration HandedAhead = std::chrono::milliseconds(5);

    /// Throws with the lock let go, so that nothing is taken while it is held.
    void RethrowFailure(std::unique_lock<std::mutex>& lock) {
        if (!_failure) return;
        std::exception_ptr failure = std::exchange(_failure, nullptr);
        lock.unlock();
        std::rethrow_exception(failure);
    }

    void Fail(std::exception_ptr failure) {
        const std::lock_guard lock(_mutex);
        _failure = failure;
    }

    void Loop() {
        std::optional<Renderer> renderer;
        const Failed failed = [this](std::exception_ptr failure) { Fail(failure); };
        for (;;) {
            Picture picture;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [&] { return _next || _stopping; });
                if (!_next) break;
                picture = std::move(*std::exchange(_next, std::nullopt));
                _drawing = true;
                _startedAt = Clock::now();
            }
            _changed.notify_all();
            std::exception_ptr failure;
            try {
                Draw(renderer, picture, true, failed);
            } catch (...) {
                failure = std::current_exception();
            }
            const bool shown = picture.show;
            // What the picture held that is on the GPU is let go of here, where it is deleted.
            picture = {};
            {
                const std::lock_guard lock(_mutex);
                if (failure) _failure = failure;
                if (shown) {
                    // Smoothed over the last few, so that one slow picture does not hold the next.
                    const Clock::duration took = Clock::now() - _startedAt;
                    _usual = _usual ? *_usual + (took - *_usual) / 4 : took;
                }
                _drawing = false;
            }
            _changed.notify_all();
        }
        try {
            renderer.reset();
        } catch (const std::exception& failure) {
            Log::Error("The graphics did not close: {}", failure.what());
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Picture> _next;
    bool _drawing = false;
    Clock::time_point _startedAt;
    std::optional<Clock::duration> _usual;  ///< what a shown picture takes to draw
    bool _stopping = false;
    std::exception_ptr _failure;
    std::thread _thread;  ///< last, so that it starts once the rest is made
};

Worker* worker = nullptr;

bool IsFree() {
    return !worker || worker->IsFree();
}

void Hand(Picture picture) {
    if (worker) return worker->Hand(std::move(picture));
    Draw(*inStep, picture, false,
         [](std::exception_ptr failure) { std::rethrow_exception(failure); });
}

Picture TakePending() {
    return std::exchange(requests->pending, {});
}

Picture Shown(Picture picture, Int2 screen) {
    picture.show = true;
    picture.screen = screen;
    return picture;
}

/// Done on the screen, after the scenes and the rest of what is handed over with them.
void EnqueueOnScreen(Work work) {
    requests->pending.onScreen.push_back(std::move(work));
}

// One thing of each kind is warmed in a frame, by drawing a triangle without area.

void WarmNextMeshMaterial(const Camera& camera) {
    if (requests->coldMeshMaterials.empty()) return;
    const Vec3 ahead = camera.ScreenToWorld(camera.PixelSize() / 2.0f, camera.nearClip * 2);
    Graphics::Draw(
        {.mesh = std::make_shared<Mesh>(MeshData{.positions = {ahead}, .indices = {0, 0, 0}}),
         .material = std::move(requests->coldMeshMaterials.front()),
         .instances = {Mat4(1)}});
    requests->coldMeshMaterials.pop_front();
}

std::vector<FlatLayer> TakeNextColdBatch() {
    if (requests->coldBatches.empty()) return {};
    FlatLayer layer{
        .vertices = {{}}, .indices = {0, 0, 0}, .batches = {requests->coldBatches.front()}};
    requests->coldBatches.pop_front();
    return {std::move(layer)};
}

/// Has the camera's picture drawn with what is handed over next.
void DescribePicture(Camera& camera, std::span<const FlatRecord> coldLayers) {
    Freezer freezer;
    std::vector<MeshDraw>& draws = requests->draws;
    const size_t forEveryCamera = draws.size();
    Log::Guarded([&] { requests->beginCamera.Raise(camera); });
    auto record = std::make_shared<CameraRecord>(DescribeCamera(camera));
    record->items = CollectItems(camera.cullingMask, draws, freezer);
    record->canvases.assign(coldLayers.begin(), coldLayers.end());
    std::ranges::move(Describe(CanvasesOf(&camera), freezer), std::back_inserter(record->canvases));
    draws.resize(forEveryCamera);
    if (record->target) {
        Graphics::Enqueue([record] { Scenes().cameras.Paint(*record); });
        return;
    }
    // Drawn in one context, and developed on the screen in the other.
    auto lent = std::make_shared<std::shared_ptr<SceneSurfaces::Lent>>();
    Graphics::Enqueue([record, lent] {
        SceneRenderer& scenes = Scenes();
        const Vec2 size = glm::round(Vec2(record->screenSize) * scenes.sceneScale);
        *lent = scenes.surfaces.Take(glm::max(Int2(size), Int2(1)));
        scenes.cameras.PaintScene(*record, (*lent)->Get());
    });
    EnqueueOnScreen([record, lent] {
        if (*lent) OnScreen().Develop(*record, **lent);
    });
}

void ClearToBlack(Int2 size) {
    EnqueueOnScreen([size] {
        Surface::Screen(size).BeginDrawing();
        ApplyDrawState({});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}

void PaintOverlay(std::vector<FlatRecord> layers, Int2 size) {
    for (const FlatRecord& layer : layers) {
        for (const FlatRecord::Batch& batch : layer.batches) {
            if (batch.texture) requests->pending.textures.push_back(batch.texture);
        }
    }
    EnqueueOnScreen([layers = std::move(layers), size] {
        Surface::Screen(size).BeginDrawing();
        OnScreen().overlay.Paint(layers, size);
    });
}

}  // namespace

void Camera::Render() {
    DescribePicture(*this, {});
}

void Graphics::Draw(MeshDraw draw) {
    requests->draws.push_back(std::move(draw));
}

Signal<Camera&>& Graphics::BeginCamera() {
    return requests->beginCamera;
}

void Graphics::SetFlatSource(FlatSource source) {
    requests->flatSource = std::move(source);
}

void Graphics::WarmUp(std::shared_ptr<Material> meshMaterial) {
    requests->coldMeshMaterials.push_back(std::move(meshMaterial));
}

void Graphics::WarmUpFlat(std::shared_ptr<Texture> texture, std::shared_ptr<Material> material) {
    requests->coldBatches.push_back({std::move(texture), std::move(material), 0, 3});
}

void Graphics::WarmUpInterface() {
    // Whether each side is a power of two makes a kind of its own.
    for (const Int2 size : {Int2(3, 3), Int2(3, 4), Int2(4, 3), Int2(4, 4)}) {
        for (const bool mipmaps : {true, false}) {
            WarmUpFlat(std::make_shared<Texture>(Bitmap(size.x, size.y),
                                                 TextureOptions{.mipmaps = mipmaps}),
                       nullptr);
        }
    }
}

void Graphics::RenderFrame() {
    if (!IsFree()) return;
    const Int2 screen = ScreenSize();
    Freezer freezer;
    // A game that opens behind a curtain shows it at once, and compiles the scene's shaders after.
    const auto hidesAll = [&](const FlatLayer& layer) { return IsCurtain(layer, screen); };
    if (!std::exchange(requests->hasRendered, true) &&
        std::ranges::any_of(CanvasesOf(nullptr), hidesAll)) {
        ClearToBlack(screen);
        PaintOverlay(Describe(CanvasesOf(nullptr), freezer), screen);
        return Hand(Shown(TakePending(), screen));
    }

    ++requests->pictures;
    const std::vector<FlatRecord> coldLayers = Describe(TakeNextColdBatch(), freezer);
    bool covered = false;
    for (Camera* camera : FindAll<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->isMain) WarmNextMeshMaterial(*camera);
        DescribePicture(*camera, coldLayers);
        covered |= !camera->target;
    }
    if (!covered) ClearToBlack(screen);
    std::vector<FlatRecord> overlay = coldLayers;
    std::ranges::move(Describe(CanvasesOf(nullptr), freezer), std::back_inserter(overlay));
    PaintOverlay(std::move(overlay), screen);
    Enqueue([textures = Texture::TakeUploadsAhead()] {
        for (const auto& texture : textures) texture->Bind(0);
    });
    Hand(Shown(TakePending(), screen));
}

void Graphics::EndFrame() {
    requests->draws.clear();
}

void Graphics::Finish() {
    RunAndWait([] { glFinish(); });
}

Bitmap Graphics::ReadScreen() {
    Bitmap picture;
    EnqueueOnScreen([&, size = ScreenSize()] { picture = Surface::Screen(size).Read(); });
    Hand(TakePending());
    if (worker) worker->Wait();
    return picture;
}

uint64_t Graphics::DrawnFrames() {
    return drawnFrames.load(std::memory_order_relaxed);
}

void Graphics::ScaleSceneToCost(bool on) {
    scalesSceneToCost = on;
}

void Graphics::ScaleScene(float share) {
    fixedSceneScale = std::clamp(share, 0.1f, 1.0f);
}

float Graphics::SceneScale() {
    return lastSceneScale;
}

Graphics::DrawingThread::DrawingThread() {
    if (worker) throw std::logic_error("There is a drawing thread already.");
    worker = new Worker;
}

Graphics::DrawingThread::~DrawingThread() {
    delete std::exchange(worker, nullptr);
}

void Graphics::Enqueue(std::function<void()> work) {
    requests->pending.work.push_back(std::move(work));
}

void Graphics::RunAndWait(std::function<void()> work) {
    Enqueue(std::move(work));
    Hand(TakePending());
    if (worker) worker->Wait();
}

}  // namespace Velmora
