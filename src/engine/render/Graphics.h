#pragma once

#include <functional>
#include <optional>

#include "engine/drawing/FastPaths.h"
#include "engine/drawing/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Velmora {

/// A mesh drawn for one frame, by every camera that sees its layer.
struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    std::shared_ptr<Material> material;
    std::vector<Mat4> instances;  ///< object to world, one for each copy
    /// In place of `instances`: a `DrawArguments` record. The shader places the copies itself.
    std::shared_ptr<GpuBuffer> arguments;
    /// With `arguments`, may hold a record of five four-vectors for each copy, which its vertices
    /// are fed (Include/Mesh.glsl's `inRecord`).
    std::shared_ptr<GpuBuffer> records;
    std::optional<Bounds> bounds;
    int layer = Layers::Default;
    bool castShadows = false;
    bool receiveShadows = false;
};

/// Blended triangles of the interface, drawn in order and without a depth test.
struct FlatLayer {
    using Vertex = FlatVertex;
    struct Batch {
        std::shared_ptr<Texture> texture;    ///< "_MainTex"; white when empty
        std::shared_ptr<Material> material;  ///< "UI/Default" when empty
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        std::optional<Rect> clip;  ///< in pixels
    };

    /// Positions are pixels of the screen or the camera's target, from the bottom left.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    /// For a camera's layer: how far in front of it the layer stands.
    float planeDistance = 1;
};

namespace Graphics {

void Draw(MeshDraw draw);

/// Raised as a camera's picture is described, on the main thread. What is drawn from a listener
/// is for that camera alone.
Signal<Camera&>& BeginCamera();

/// Supplies the interface, back to front: for a camera, the canvases in its space, which are part
/// of its picture; for null, those laid over the finished screen.
using FlatSource = std::function<std::span<const FlatLayer>(const Camera*)>;
void SetFlatSource(FlatSource source);

// A driver may compile a shader only when it is first drawn with, once more for each kind of
// texture, and that takes longer than a frame. These have it done ahead, over the next frames,
// without showing anything.

void WarmUp(std::shared_ptr<Material> meshMaterial);
void WarmUpFlat(std::shared_ptr<Texture> texture, std::shared_ptr<Material> material);
/// "UI/Default", with every kind of texture.
void WarmUpInterface();

// For the host. Pictures are drawn where the graphics are open: on the main thread, in step with
// the game, or on a thread of their own while a `DrawingThread` lives.

/// Describes every enabled camera and the overlay and has them drawn to the screen, unless the
/// drawing thread is busy with the last picture and not about to be done with it: then the game
/// goes on without this one.
void RenderFrame();
/// Forgets this frame's `Draw` calls, whether it was rendered or not.
void EndFrame();
/// Waits until everything asked of the GPU is done.
void Finish();
/// The frame just rendered.
Bitmap ReadScreen();
/// Pictures handed over so far, and drawn.
uint64_t DrawnFrames();
/// A mark of the pictures handed over so far, shown or not, for `PictureDoneSince`.
uint64_t PicturesHanded();
/// Whether a picture handed over after `mark` is done with. What the game had let go of on the
/// GPU before that picture was handed is deleted by then, and so is what the pictures before it
/// held.
bool PictureDoneSince(uint64_t mark);
/// While on, the scene on the screen is drawn with fewer pixels when most pictures cost more than
/// 1.1 sixtieths of a second, and with more again when they would fit in 0.9 of one
/// (`DynamicResolution`); the interface keeps every pixel. Off, as at first, the scene has the
/// share that `ScaleScene` gave.
void ScaleSceneToCost(bool on);
/// Those of the fast paths that the pictures from the next may take, where the driver fills every
/// pixel on the CPU: at first all of them.
void ChooseFastPaths(const FastPaths& paths);
const FastPaths& ChosenFastPaths();
/// The share of the screen's width and height that the scene has while it does not follow the
/// cost: at first 1.
void ScaleScene(float share);
/// The share of the screen's width and height that the last picture's scene had.
float SceneScale();
/// Whether the last picture's scene, drawn with fewer pixels than the screen, was sharpened as it
/// was brought up to it.
bool SceneSharpened();

/// Draws on a thread of its own, which opens the graphics there, from the next picture until it
/// is destroyed. The game never waits for it, but for a read-back it asks for.
class DrawingThread {
public:
    DrawingThread();
    DrawingThread(const DrawingThread&) = delete;
    /// Lets the picture in hand finish, and closes the graphics on that thread.
    ~DrawingThread();
};

// For the renderer's own classes.

/// GPU work, done in order with what is described, where the pictures are drawn. It may hold
/// only what the renderer is handed: records, and what is "on the GPU".
void Enqueue(std::function<void()> work);
/// The same, for work that hands over what the main thread counts as handed from then on: it is
/// done even if the picture it comes with is not drawn, or fails, before the next one.
void HandOver(std::function<void()> work);
/// Has everything asked so far done, then `work`, and waits for it: for read-backs.
void RunAndWait(std::function<void()> work);

}  // namespace Graphics
}  // namespace Velmora
