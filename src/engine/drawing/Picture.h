#pragma once

#include "engine/drawing/DrawItem.h"
#include "engine/drawing/Frustum.h"
#include "engine/drawing/Surface.h"
#include "engine/drawing/VolumeProfile.h"

// What the drawing side is handed for each camera: records of what to draw, described from the
// scene on the main thread as a picture is rendered, and the parts on the GPU of textures, meshes
// and buffers that they point to, which change only by work handed over in order with the
// pictures. Nothing here refers to the scene, which goes on changing while they are drawn.
namespace Velmora {

/// A corner of the interface's triangles. Positions are pixels of the screen or the camera's
/// target, from the bottom left.
struct FlatVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

/// The interface's triangles, as `FlatLayer` has them.
struct FlatRecord {
    struct Batch {
        std::shared_ptr<TextureOnGpu> texture;  ///< "_MainTex"; white when empty
        std::shared_ptr<const MaterialRecord> material;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        std::optional<Rect> clip;  ///< in pixels
    };

    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
};

/// The `Light` that counts.
struct SunRecord {
    Quat rotation{1, 0, 0, 0};
    Color color;
    float intensity = 1;
    Color skyFill;
    Color groundFill;
    float shadowStrength = 1;
    Bounds shadowBounds;
    std::shared_ptr<TextureOnGpu> cookie;
    float cookieSize = 10;
    Vec2 cookieOffset{0};
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 0;

    Vec3 Forward() const { return rotation * Axis::Forward; }
};

/// One camera's picture.
struct CameraRecord {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 position{0};
    float nearClip = 0.1f;
    float farClip = 200;
    bool orthographic = false;
    Color background;
    bool postProcessing = false;
    uint32_t redrawOnTopMask = 0;
    std::shared_ptr<const Surface> target;  ///< the screen when empty
    Int2 screenSize{1};
    float time = 0;  ///< game seconds, for what moves in the shaders
    /// How many pictures had been described before: a camera drawn by hand has the number of the
    /// last.
    uint64_t picture = 0;
    uint64_t frame = 0;  ///< the game frame that it shows
    std::optional<SunRecord> sun;
    VolumeProfile profile;  ///< the effects, if `postProcessing`
    std::vector<DrawItem> items;
    std::vector<FlatRecord> canvases;  ///< in the camera's space, back to front

    Frustum ViewFrustum() const { return Frustum(projection * view); }
};

}  // namespace Velmora
