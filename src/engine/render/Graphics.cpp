/*
 * Turns what the game asks for in a frame into records and hands them to `Pictures` as an ordered
 * list of steps. `RenderFrame` has each active camera described in turn, then adds the overlay;
 * each camera step captures its own record, with materials frozen. Between calls the state lives
 * in `requests`: `Enqueue` and `HandOver` append to `pending`, which leaves as a whole with each
 * `Pictures::Hand`. Draws stay listed until `EndFrame`, so that has to come after `RenderFrame`.
 * Work that needs an answer goes through `RunAndWait`, which blocks until it is done.
 */
#include "engine/render/Graphics.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/base/Time.h"
#include "engine/drawing/Pictures.h"
#include "engine/platform/Device.h"
#include "engine/render/Compute.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

// The main thread's side: what the game asks for, and the description of each picture.

struct Requests {
    std::vector<MeshDraw> draws;
    Signal<Camera&> beginCamera;
    Graphics::FlatSource flatSource;
    std::deque<std::shared_ptr<Material>> coldMeshMaterials;
    std::deque<FlatLayer::Batch> coldBatches;
    // Set by the first `RenderFrame` that finds `Pictures` free, so the shortcut for a curtain is
    // tried once.
    bool hasRendered = false;
    uint64_t pictures = 0;  ///< described by `RenderFrame`
    /// Described, and not yet handed over.
    std::vector<Pictures::Step> pending;
    FastPaths paths;  ///< handed over with each picture
};
PerRun<Requests> requests;

/// Freezes each material and property block once in a camera's picture: a listener of
/// `BeginCamera` may change them for the next.
class Freezer {
public:
    std::shared_ptr<const MaterialRecord> Frozen(const std::shared_ptr<Material>& from) {
        if (!from) return nullptr;
        // The key shares ownership, so a material cannot die and have its address reused while the
        // freezer lives. Ten renderers with one material cause one `Record()` and share its
        // result.
        auto& frozen = _materials[from];
        if (!frozen) frozen = std::make_shared<const MaterialRecord>(from->Record());
        return frozen;
    }

    /// Null when it holds nothing.
    std::shared_ptr<const FrozenProperties> Frozen(const PropertyBlock& from) {
        // A block that froze to nothing keeps its null entry, so it is not frozen again when next
        // asked for. The key is a bare address: the block has to stay where it is for as long as
        // the freezer is used.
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
    // At least one pixel each way, even without a device, so a size of 0 by 0 becomes 1 by 1.
    return glm::max(Int2(screen.width, screen.height), 1);
}

// A null camera stands for the overlay, the canvases painted over the finished screen. Without a
// source there are none.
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
        // Starts inside out, with the minimum at the far corner and the maximum at zero, so that
        // only the vertices included below decide what is covered.
        Bounds covered{Vec3(screenSize, 0), Vec3(0)};
        bool solid = true;
        // Looks at the first six indices of a batch, the two triangles of its first quad; later
        // quads in the same batch are not considered.
        for (uint32_t index : std::span(layer.indices).subspan(batch.firstIndex, 6)) {
            covered.Include(Vec3(layer.vertices[index].position, 0));
            solid &= layer.vertices[index].color.a == 255;
        }
        // Half a pixel of slack on each side: on a screen of 1080 by 1920, a quad from 0.4 to
        // 1079.6 across and 0.4 to 1919.6 down still counts.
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
    // Without a material or indices there is nothing to draw, so the item is dropped before the
    // mesh is asked for its drawing form.
    if (!item.material || item.range.indexCount == 0) return;
    item.mesh = mesh.ForDrawing();
    items.push_back(std::move(item));
}

void AddRenderer(std::vector<DrawItem>& items, const MeshRenderer& renderer, Freezer& freezer) {
    const Mesh* mesh = renderer.PosedMesh();
    if (!mesh) return;
    const Mat4& toWorld = renderer.Object().LocalToWorld();
    const Bounds bounds = mesh->GetBounds().Transformed(toWorld);
    // Submesh i takes material i, and the shorter list sets the count: with three submeshes and
    // two materials, the third submesh is not drawn.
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
    // Seeded with the first instance rather than an empty box, which would pull the origin in.
    // `instances` must therefore not be empty, which `AddDraw` checks beforehand.
    Bounds bounds = draw.mesh->GetBounds().Transformed(instances.front());
    for (const Mat4& toWorld : instances)
        bounds.Include(draw.mesh->GetBounds().Transformed(toWorld));
    return bounds;
}

void AddDraw(std::vector<DrawItem>& items, const MeshDraw& draw, Freezer& freezer) {
    // A draw with arguments gets a single identity matrix and its own `instances` are ignored.
    // Unless it brings bounds, its box is then that of the mesh, untransformed.
    std::vector<Mat4> instances = draw.arguments ? std::vector{Mat4(1)} : draw.instances;
    if (!draw.mesh || instances.empty()) return;
    // Worked out before the item is built, because `instances` is moved into the item ahead of its
    // `bounds` member and would be empty by then.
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

// Copies the camera's settings at this moment, so that moving the camera afterwards does not alter
// a picture still waiting. All cameras described in one `RenderFrame` carry the same `picture`
// number.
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

std::vector<Pictures::Step> TakePending() {
    // Leaves an empty list behind, so no step is handed over twice.
    return std::exchange(requests->pending, {});
}

// One thing of each kind is warmed in a frame, by drawing a triangle without area.

void WarmNextMeshMaterial(const Camera& camera) {
    if (requests->coldMeshMaterials.empty()) return;
    // The single vertex lies ahead of the screen's centre at twice the near clip distance, 0.6 for
    // a near clip of 0.3, which keeps it in front of the near plane. All three indices name it, so
    // the triangle covers no pixels.
    const Vec3 ahead = camera.ScreenToWorld(camera.PixelSize() / 2.0f, camera.nearClip * 2);
    // Goes through the ordinary list of draws, so it has to be called before the camera is
    // described. The draw then stays for the cameras that follow, until `EndFrame`.
    Graphics::Draw(
        {.mesh = std::make_shared<Mesh>(MeshData{.positions = {ahead}, .indices = {0, 0, 0}}),
         .material = std::move(requests->coldMeshMaterials.front()),
         .instances = {Mat4(1)}});
    requests->coldMeshMaterials.pop_front();
}

std::vector<FlatLayer> TakeNextColdBatch() {
    if (requests->coldBatches.empty()) return {};
    // One default vertex used three times; this fits the range of three indices from 0 that
    // `WarmUpFlat` gives each batch.
    FlatLayer layer{
        .vertices = {{}}, .indices = {0, 0, 0}, .batches = {requests->coldBatches.front()}};
    requests->coldBatches.pop_front();
    return {std::move(layer)};
}

/// Has the camera's picture drawn with what is handed over next.
void DescribePicture(Camera& camera, std::span<const FlatRecord> coldLayers) {
    Freezer freezer;
    std::vector<MeshDraw>& draws = requests->draws;
    // Marks where the draws meant for all cameras end. With five listed and two more added by a
    // listener, this camera collects seven, and the `resize` below cuts the list back to five for
    // the next one.
    const size_t forEveryCamera = draws.size();
    // Has to come before anything is described: listeners may still move the camera, add draws or
    // change materials, and this picture should show it.
    Log::Guarded([&] { requests->beginCamera.Raise(camera); });
    // Shared, because a `std::function` must be copyable: copying the step then copies a pointer
    // and not the whole record.
    auto record = std::make_shared<CameraRecord>(DescribeCamera(camera));
    record->items = CollectItems(camera.cullingMask, draws, freezer);
    record->canvases.assign(coldLayers.begin(), coldLayers.end());
    std::ranges::move(Describe(CanvasesOf(&camera), freezer), std::back_inserter(record->canvases));
    draws.resize(forEveryCamera);
    Graphics::Enqueue([record] { Pictures::PaintCamera(*record); });
}

void ClearToBlack(Int2 size) {
    Graphics::Enqueue([size] { Pictures::ClearScreen(size); });
}

void PaintOverlay(std::vector<FlatRecord> layers, Int2 size) {
    Graphics::Enqueue([layers = std::move(layers), size] { Pictures::PaintOverlay(layers, size); });
}

}  // namespace

void Camera::Render() {
    // Only queues the picture. It is handed over with the next `RenderFrame` or `RunAndWait`,
    // ahead of the steps those add.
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
    // One material leaves this queue per described frame, and only when an active main camera is
    // there to draw it; ten materials need ten such frames.
    requests->coldMeshMaterials.push_back(std::move(meshMaterial));
}

void Graphics::WarmUpFlat(std::shared_ptr<Texture> texture, std::shared_ptr<Material> material) {
    requests->coldBatches.push_back({std::move(texture), std::move(material), 0, 3});
}

void Graphics::WarmUpInterface() {
    // Whether each side is a power of two makes a kind of its own.
    for (const Int2 size : {Int2(3, 3), Int2(3, 4), Int2(4, 3), Int2(4, 4)}) {
        // Four sizes with and without mipmaps queue eight batches, which take eight described
        // frames to work off. Side 3 stands for any that is no power of two, side 4 for one that
        // is.
        for (const bool mipmaps : {true, false}) {
            WarmUpFlat(std::make_shared<Texture>(Bitmap(size.x, size.y),
                                                 TextureOptions{.mipmaps = mipmaps}),
                       nullptr);
        }
    }
}

void Graphics::RenderFrame() {
    // Skips the frame instead of waiting. Nothing is described and the warming queues keep their
    // contents, so that work is taken up by a later frame.
    if (!Pictures::IsFree()) return;
    const Int2 screen = ScreenSize();
    Freezer freezer;
    // A game that opens behind a curtain shows it at once, and compiles the scene's shaders after.
    const auto hidesAll = [&](const FlatLayer& layer) { return IsCurtain(layer, screen); };
    // The exchange stands first so that the flag is set whether or not a curtain is found; on
    // later frames it ends the test before the canvases are looked at.
    if (!std::exchange(requests->hasRendered, true) &&
        std::ranges::any_of(CanvasesOf(nullptr), hidesAll)) {
        ClearToBlack(screen);
        PaintOverlay(Describe(CanvasesOf(nullptr), freezer), screen);
        // Returns before any camera is described or anything is warmed, and before `pictures` is
        // counted up. Steps that were already pending go along with this picture.
        return Pictures::Hand({TakePending(), true, screen, requests->paths});
    }

    ++requests->pictures;
    // Taken once per frame and given to each camera as well as to the overlay, so the batch is
    // warmed in both kinds of pass.
    const std::vector<FlatRecord> coldLayers = Describe(TakeNextColdBatch(), freezer);
    bool covered = false;
    for (Camera* camera : FindAll<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->isMain) WarmNextMeshMaterial(*camera);
        DescribePicture(*camera, coldLayers);
        // A camera without a target paints the screen itself; one with a target leaves the screen
        // untouched.
        covered |= !camera->target;
    }
    // Queued ahead of the overlay, since steps keep their order and clearing afterwards would wipe
    // it.
    if (!covered) ClearToBlack(screen);
    std::vector<FlatRecord> overlay = coldLayers;
    std::ranges::move(Describe(CanvasesOf(nullptr), freezer), std::back_inserter(overlay));
    PaintOverlay(std::move(overlay), screen);
    // The list is taken now, on the calling thread, while the binding waits until the step runs.
    // The step's own copy of the list is what it works from then.
    Enqueue([textures = Texture::TakeUploadsAhead()] {
        for (const auto& texture : textures) texture->Bind(0);
    });
    Pictures::Hand({TakePending(), true, screen, requests->paths});
}

void Graphics::EndFrame() {
    // Needed also after a frame that `RenderFrame` skipped, or its draws would be added to those
    // of the next.
    requests->draws.clear();
}

void Graphics::Finish() {
    RunAndWait(Pictures::FinishOnTheGpu);
}

Bitmap Graphics::ReadScreen() {
    Bitmap picture;
    // The screen size is read here, on the calling thread. Capturing `picture` by reference works
    // because `RunAndWait` does not return before the step has filled it.
    RunAndWait([&, size = ScreenSize()] { picture = Surface::Screen(size).Read(); });
    return picture;
}

uint64_t Graphics::DrawnFrames() {
    return Pictures::Drawn();
}

uint64_t Graphics::PicturesHanded() {
    return Pictures::Handed();
}

// Meant for a mark from `PicturesHanded`: with a mark of 7, pictures up to the seventh were handed
// over before it, so the answer turns true once the eighth is finished.
bool Graphics::PictureDoneSince(uint64_t mark) {
    // They are done with in the order they were handed over.
    return Pictures::Finished() > mark;
}

void Graphics::ScaleSceneToCost(bool on) {
    Pictures::ScaleToCost(on);
}

void Graphics::ChooseFastPaths(const FastPaths& paths) {
    // Takes effect with the next picture `RenderFrame` hands over; those already handed keep the
    // copy they were given.
    requests->paths = paths;
}

const FastPaths& Graphics::ChosenFastPaths() {
    return requests->paths;
}

void Graphics::ScaleScene(float share) {
    // Kept between a tenth and full size: 0.05 becomes 0.1, and 1.5 becomes 1.
    Pictures::FixScale(std::clamp(share, 0.1f, 1.0f));
}

float Graphics::SceneScale() {
    return Pictures::LastScale();
}

bool Graphics::SceneSharpened() {
    return Pictures::LastSharpened();
}

// The thread's life is tied to this object: the constructor starts it and the destructor stops it.
Graphics::DrawingThread::DrawingThread() {
    Pictures::StartThread();
}

Graphics::DrawingThread::~DrawingThread() {
    Pictures::StopThread();
}

void Graphics::Enqueue(std::function<void()> work) {
    // Work runs after the hand-over and not here, so whatever it captures by reference must live
    // until then.
    requests->pending.push_back({std::move(work)});
}

void Graphics::HandOver(std::function<void()> work) {
    requests->pending.push_back({std::move(work), true});
}

void Graphics::RunAndWait(std::function<void()> work) {
    Enqueue(std::move(work));
    // All that was pending goes along, ahead of `work`: with two steps waiting, three are handed
    // over and `work` runs as the last. It therefore sees the effects of everything queued before
    // it.
    Pictures::Hand({TakePending()});
    Pictures::Wait();
}

}  // namespace Velmora
