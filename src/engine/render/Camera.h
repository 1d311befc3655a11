#pragma once

#include "engine/base/Color.h"
#include "engine/drawing/Frustum.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Velmora {

/// Looks along its object's +z. While enabled it is drawn every frame.
class Camera final : public Component {
public:
    bool isMain = false;               ///< what `Main()` finds
    float fieldOfView = 60;            ///< vertical, degrees
    bool orthographic = false;         ///< sees `orthographicSize` up and down, without perspective
    float orthographicSize = 5;        ///< half the height seen
    float nearClip = 0.1f;             ///< metres
    float farClip = 200;               ///< metres
    Color background = Colors::Black;  ///< what is cleared to
    uint32_t cullingMask = Layers::Everything;  ///< the layers it draws
    /// High dynamic range, smooth edges, and the effects of the global volumes.
    bool postProcessing = false;
    /// Layers drawn once more, over whatever a camera-space canvas has covered.
    uint32_t redrawOnTopMask = 0;
    std::shared_ptr<RenderTarget> target;  ///< the screen when empty

    /// The first enabled camera with `isMain`.
    static Camera* Main();

    /// Of its target, or of the screen.
    Vec2 PixelSize() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Frustum ViewFrustum() const { return Frustum(ProjectionMatrix() * ViewMatrix()); }
    /// Pixels from the bottom left, and in z the distance along the view.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec2 pixel, float distance) const;

    /// Draws it into its target now, enabled or not.
    void Render();
};

}  // namespace Velmora
