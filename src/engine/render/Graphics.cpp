#include "engine/render/Graphics.h"

#include <GLES3/gl31.h>

#include <deque>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/render/CameraPainter.h"
#include "engine/render/Program.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

struct Requests {
    std::vector<MeshDraw> draws;
    Signal<Camera&> beginCamera;
    Graphics::FlatSource flatSource;
    std::deque<std::shared_ptr<Material>> coldMeshMaterials;
    std::deque<FlatLayer::Batch> coldBatches;
    bool hasRendered = false;
};
PerRun<Requests> requests;
PerRun<CameraPainter> cameraPainter;
PerRun<FlatPainter> overlayPainter;

std::span<const FlatLayer> CanvasesOf(const Camera* camera) {
    return requests->flatSource ? requests->flatSource(camera) : std::span<const FlatLayer>();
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

void RenderCamera(Camera& camera, std::vector<FlatLayer> coldLayers) {
    std::vector<MeshDraw>& draws = requests->draws;
    const size_t forEveryCamera = draws.size();
    GpuObject::OpenGraphics();
    Log::Guarded([&] { requests->beginCamera.Raise(camera); });
    std::span<const FlatLayer> canvases = CanvasesOf(&camera);
    if (!coldLayers.empty()) {
        coldLayers.insert(coldLayers.end(), canvases.begin(), canvases.end());
        canvases = coldLayers;
    }
    cameraPainter->Paint(camera, draws, canvases);
    draws.resize(forEveryCamera);
}

void ClearToBlack(const Surface& screen) {
    screen.BeginDrawing();
    ApplyDrawState({});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void Camera::Render() {
    RenderCamera(*this, {});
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
    const Surface screen = Surface::Screen();
    // A game that opens behind a curtain shows it at once, and compiles the scene's shaders after.
    const auto hidesAll = [&](const FlatLayer& layer) { return IsCurtain(layer, screen.Size()); };
    if (!std::exchange(requests->hasRendered, true) &&
        std::ranges::any_of(CanvasesOf(nullptr), hidesAll)) {
        ClearToBlack(screen);
        return overlayPainter->Paint(CanvasesOf(nullptr), screen.Size());
    }

    const std::vector<FlatLayer> coldLayers = TakeNextColdBatch();
    bool covered = false;
    for (Camera* camera : FindAll<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->isMain) WarmNextMeshMaterial(*camera);
        RenderCamera(*camera, coldLayers);
        covered |= !camera->target;
    }
    if (!covered) ClearToBlack(screen);
    screen.BeginDrawing();
    overlayPainter->Paint(coldLayers, screen.Size());
    overlayPainter->Paint(CanvasesOf(nullptr), screen.Size());
    Texture::UploadAhead();
}

void Graphics::EndFrame() {
    requests->draws.clear();
}

void Graphics::Finish() {
    GpuObject::OpenGraphics();
    glFinish();
}

Bitmap Graphics::ReadScreen() {
    return Surface::Screen().Read();
}

}  // namespace Velmora
