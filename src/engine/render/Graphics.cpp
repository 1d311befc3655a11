#include "engine/render/Graphics.h"

#include <GLES3/gl31.h>

#include "engine/base/PerRun.h"
#include "engine/render/FlatPainter.h"
#include "engine/render/Program.h"
#include "engine/scene/World.h"

namespace Velmora {
namespace {

struct Requests {
    std::vector<MeshDraw> draws;
    Signal<Camera&> beginCamera;
    Graphics::FlatSource flatSource;
};
PerRun<Requests> requests;
PerRun<FlatPainter> flatPainter;

void Clear(const Surface& surface, Color color) {
    surface.BeginDrawing();
    ApplyDrawState({});
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void PaintFlat(const Camera* camera, Int2 size) {
    if (requests->flatSource) flatPainter->Paint(requests->flatSource(camera), size);
}

}  // namespace

void Camera::Render() {
    requests->beginCamera.Raise(*this);
    const Surface screen = Surface::Screen();
    const Surface& output = target ? target->GetSurface() : screen;
    Clear(output, background);
    PaintFlat(this, output.Size());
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

void Graphics::RenderFrame() {
    bool covered = false;
    for (Camera* camera : FindAll<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        camera->Render();
        covered |= !camera->target;
    }
    const Surface screen = Surface::Screen();
    if (!covered) Clear(screen, Colors::Black);
    screen.BeginDrawing();
    PaintFlat(nullptr, screen.Size());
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
