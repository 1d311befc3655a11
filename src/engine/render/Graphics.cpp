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
#include "engine/drawing/CameraPainter.h"
#include "engine/drawing/DynamicResolution.h"
#include "engine/drawing/GraphicsTurn.h"
#include "engine/drawing/KeptOverlay.h"
#include "engine/drawing/Program.h"
#include "engine/platform/Device.h"
#include "engine/render/Compute.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

using Work = std::function<void()>;

/// A piece of a picture's work. One that hands something over must be done even when its picture
/// is not drawn: the main thread has marked it as handed, and will not hand it again.
struct Step {
    Work run;
    bool handsOver = false;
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
    std::vector<Step> pending;
    FastPaths paths;  ///< handed over with each picture
};
PerRun<Requests> requests;

std::atomic<uint64_t> drawnFrames = 0;
std::atomic<bool> scalesSceneToCost = false;
std::atomic<float> fixedSceneScale = 1;
std::atomic<bool> overlapsPictures = false;
std::atomic<float> lastSceneScale = 1;

/// Freezes each material and property block once in a camera's picture: a listener of
/// `BeginCamera` may change them for the next.
class Freezer {
public:
    std::shared_ptr<const MaterialRecord> Frozen(const std::shared_ptr<Material>& from) {
        if (!from) return nullptr;
        auto& frozen = _materials[from];
        if (!frozen) frozen = std::make_shared<const MaterialRecord>(from->Record());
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
             .records = draw.arguments && draw.records ? draw.records->ForDrawing() : nullptr,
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

// The side where the graphics are open: on the main thread in step, or on the drawing thread.

struct Renderer {
    GpuObject::Session session;
    CameraPainter cameras;
    FlatPainter overlay;
    KeptOverlay keptOverlay;
    const bool fillsOnTheCpu = cameras.IsSoftware();
    bool keepsOverlay = false;  ///< for the picture being drawn
    DynamicResolution resolution;
    float sceneScale = 1;   ///< for the picture being drawn
    bool overlaps = false;  ///< whether the picture being drawn shows the screen's scene late

    Renderer() { ComputeShader::LearnSupport(); }
};

/// The renderer of the thread that is drawing a picture.
thread_local Renderer* drawing = nullptr;

Renderer& Drawing() {
    if (!drawing) throw std::logic_error("Nothing is being drawn on this thread.");
    return *drawing;
}

struct Picture {
    std::vector<Step> work;
    bool show = false;  ///< ends by showing the screen
    Int2 screen{1};     ///< its size, when it is shown
    FastPaths paths;    ///< that it may take, when it is shown
};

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

void Draw(DrawingSide& side, Picture& picture) {
    if (!side.carried.empty()) {
        picture.work.insert(picture.work.begin(), std::make_move_iterator(side.carried.begin()),
                            std::make_move_iterator(side.carried.end()));
        side.carried.clear();
    }
    if (!Device::Current().CanDraw()) {
        side.carried = HandOvers(picture.work, 0);
        return;
    }
    std::optional<Renderer>& renderer = side.renderer;
    try {
        if (!renderer) renderer.emplace();
    } catch (...) {
        side.carried = HandOvers(picture.work, 0);
        throw;
    }
    renderer->session.DeleteReleased();
    drawing = &*renderer;
    const struct Done {
        ~Done() { drawing = nullptr; }
    } done;
    if (picture.show) ClaimScreen(picture.screen);
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const FastPaths& paths = picture.paths;
    const bool measures = picture.show && scalesSceneToCost && paths.dynamicResolution;
    if (picture.show) {
        renderer->sceneScale = measures ? renderer->resolution.Scale() : fixedSceneScale.load();
        lastSceneScale = renderer->sceneScale;
        renderer->overlaps = overlapsPictures;
        renderer->keepsOverlay = renderer->fillsOnTheCpu && paths.keptOverlay;
        renderer->cameras.Choose(paths);
        if (measures) FastPathCount::Ran(&FastPathRuns::dynamicResolution);
    }
    Run(side, picture.work);
    if (!picture.show) return;
    if (measures) {
        // Waited for here, before the screen is shown, where a vertical sync could hold it back.
        glFinish();
        const auto ended = Clock::now();
        renderer->resolution.Measured(
            std::chrono::duration<double>(ended - began).count(),
            std::chrono::duration<double>(ended.time_since_epoch()).count(), picture.screen.y);
    }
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
    void Hand(Picture picture) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_next; });
        if (_failure) {
            _next = Picture{HandOvers(picture.work, 0)};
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

    /// Throws with the lock let go, so that nothing is taken while it is held.
    void RethrowFailure(std::unique_lock<std::mutex>& lock) {
        if (!_failure) return;
        std::exception_ptr failure = std::exchange(_failure, nullptr);
        lock.unlock();
        std::rethrow_exception(failure);
    }

    void Loop() {
        DrawingSide side;
        for (;;) {
            Picture picture;
            {
                // Idle, this thread leaves the graphics to the effects of the last picture.
                const GraphicsTurn::Aside aside;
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
                Draw(side, picture);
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
            side.renderer.reset();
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
    Draw(*inStep, picture);
}

std::vector<Step> TakePending() {
    return std::exchange(requests->pending, {});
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
    Graphics::Enqueue([record] {
        Renderer& renderer = Drawing();
        renderer.cameras.Paint(*record, renderer.sceneScale, renderer.overlaps);
    });
}

void ClearToBlack(Int2 size) {
    Graphics::Enqueue([size] {
        Surface::Screen(size).BeginDrawing();
        ApplyDrawState({});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}

void PaintOverlay(std::vector<FlatRecord> layers, Int2 size) {
    Graphics::Enqueue([layers = std::move(layers), size] {
        Renderer& renderer = Drawing();
        if (renderer.keepsOverlay)
            return renderer.keptOverlay.Paint(renderer.overlay, layers, size);
        Surface::Screen(size).BeginDrawing();
        renderer.overlay.Paint(layers, size);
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
        return Hand({TakePending(), true, screen, requests->paths});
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
    Hand({TakePending(), true, screen, requests->paths});
}

void Graphics::EndFrame() {
    requests->draws.clear();
}

void Graphics::Finish() {
    RunAndWait([] { glFinish(); });
}

Bitmap Graphics::ReadScreen() {
    Bitmap picture;
    RunAndWait([&, size = ScreenSize()] { picture = Surface::Screen(size).Read(); });
    return picture;
}

uint64_t Graphics::DrawnFrames() {
    return drawnFrames.load(std::memory_order_relaxed);
}

void Graphics::ScaleSceneToCost(bool on) {
    scalesSceneToCost = on;
}

void Graphics::OverlapPictures(bool on) {
    overlapsPictures = on;
}

void Graphics::ChooseFastPaths(const FastPaths& paths) {
    requests->paths = paths;
}

const FastPaths& Graphics::ChosenFastPaths() {
    return requests->paths;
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
    requests->pending.push_back({std::move(work)});
}

void Graphics::HandOver(std::function<void()> work) {
    requests->pending.push_back({std::move(work), true});
}

void Graphics::RunAndWait(std::function<void()> work) {
    Enqueue(std::move(work));
    Hand({TakePending()});
    if (worker) worker->Wait();
}

}  // namespace Velmora
