/*
 * Builds a camera's matrices and turns world points into pixels and back. The view comes from the
 * object's position and rotation alone, and the projection takes its aspect from the target's
 * size, or else the screen's. ScreenToWorld retraces WorldToScreen for points in front of the
 * camera, given the same pose, lens and size.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/platform/Device.h"
#include "engine/scene/World.h"

namespace Velmora {

Camera* Camera::Main() {
    for (Camera* camera : FindAll<Camera>()) {
        if (camera->isMain && camera->Enabled()) return camera;
    }
    return nullptr;
}

Vec2 Camera::PixelSize() const {
    if (target) return Vec2(target->Width(), target->Height());
    // At least 1 each way, so that a screen without a size cannot make the aspect divide by zero.
    return glm::max((Device::Exists() ? Device::Current().Screen() : ScreenInfo{}).Size(), 1.0f);
}

Mat4 Camera::ViewMatrix() const {
    return Inverse(Compose(Object().Position(), Object().Rotation()));
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 size = PixelSize();
    const float aspect = size.x / size.y;
    if (!orthographic)
        return glm::perspectiveLH_NO(Radians(fieldOfView), aspect, nearClip, farClip);
    const Vec2 half(orthographicSize * aspect, orthographicSize);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec4 seen = ViewMatrix() * Vec4(point, 1);
    const Vec4 clip = ProjectionMatrix() * seen;
    const Vec2 centered = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    return {(centered + 1.0f) * 0.5f * PixelSize(), seen.z};
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, float distance) const {
    const Mat4 projection = ProjectionMatrix();
    const Vec2 centered = pixel / PixelSize() * 2.0f - 1.0f;
    // Undoes the projection's scaling: offsets for a distance of 1, or final ones when
    // orthographic.
    const Vec2 across = centered / Vec2(projection[0].x, projection[1].y);
    const Vec3 seen(orthographic ? across : across * distance, distance);
    return Object().Position() + Object().Rotation() * seen;
}

}  // namespace Velmora
