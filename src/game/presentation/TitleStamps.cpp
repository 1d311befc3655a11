/*
 * Submits an extra, pushed-back draw of the title in each late update while it is visible. Both
 * stamps first call `BeginStamping`, which finds the shader that `MaterialFor` needs, then take a
 * material for the texture and hand it with a mesh to `Stamp`. Text follows the group's fade
 * through its cutoff, while images keep a fixed cutoff and pass the fade to the shader.
 */
#include "game/presentation/TitleStamps.h"

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"

namespace Velmora::Game {

bool TitleStamp::BeginStamping() {
    if (!_group || _group->alpha < MinAlpha) return false;
    // A missing shader is looked up again on later calls, but the warning is given once.
    if (!_shader) _shader = Resources::Find<Shader>(ShaderName);
    if (!_shader && !std::exchange(_shaderWarned, true)) {
        Log::Warning(
            "[{}] The shader {} was not found; it belongs in assets/shaders. The {} will be "
            "blurred by the depth of field.",
            _tag, ShaderName, _title);
    }
    // The root canvas is fitted before the caller reads a mesh or a matrix below it.
    if (Canvas* canvas = Canvas::RootOf(_group->Object())) canvas->Fit();
    return _shader != nullptr;
}

std::shared_ptr<Material> TitleStamp::MaterialFor(const std::shared_ptr<Texture>& texture) {
    // Elements with the same texture share one material, so a property set for one of them holds
    // for the others too.
    std::shared_ptr<Material>& material = _materials[texture];
    if (!material) {
        material = std::make_shared<Material>(_shader);
        material->SetTexture("_MainTex", texture);
    }
    return material;
}

void TitleStamp::Stamp(SceneObject& element, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
    Mat4 matrix = element.LocalToWorld();
    if (const Camera* camera = Camera::Main()) {
        const Vec3 eye = camera->Object().Position();
        // The lower limit keeps the division below from meeting a zero distance.
        const float distance = std::max(glm::distance(element.Position(), eye), 0.01f);
        // At a distance of 10 with a defocus of 2, the push is 12.05 / 10 = 1.205.
        const float push =
            (distance + BehindOffsetMeters + std::max(defocusMeters, 0.0f)) / distance;
        // Read from the right: into the world, eye to the origin, scale, and back. Scaling about
        // the eye keeps each point on its view ray, so the outline on screen stays the same while
        // its depth grows. Without a main camera the element is stamped where it is.
        matrix = Compose(eye, NoRotation, Vec3(push)) * Compose(-eye) * matrix;
    }
    const Bounds& local = mesh->GetBounds();
    // A rotated size can come out negative, hence the absolute value; a flat mesh has no
    // thickness, hence the added unit.
    const Bounds bounds = Bounds::Around(TransformPoint(matrix, local.Center()),
                                         glm::abs(TransformVector(matrix, local.Size())) + 1.0f);
    Graphics::Draw({.mesh = std::move(mesh),
                    .material = std::move(material),
                    .instances = {matrix},
                    .bounds = bounds,
                    .layer = element.layer});
}

void SongTitleFocusStamp::Bind(Text* text, CanvasGroup* group) {
    _text = text;
    _group = group;
}

// The title first shows while music plays, which is no time to compile its shader.
void SongTitleFocusStamp::Start() {
    const auto shader = Resources::Find<Shader>(ShaderName);
    // No warning here; `BeginStamping` gives it once the title is visible enough.
    if (!shader) return;
    const auto likeALabel = std::make_shared<Material>(shader);
    likeALabel->SetTexture("_MainTex", std::make_shared<Texture>(Bitmap(3, 3)));
    Graphics::WarmUp(likeALabel);
}

void SongTitleFocusStamp::LateUpdate() {
    if (!_text || !_text->Object().ActiveInHierarchy() || !BeginStamping()) return;
    // Next to nothing passes while the title is faint, so the stamp grows with the fade.
    DrawMesh(_text->GetMesh(), 1.01f - 0.51f * Clamp01(_group->alpha));
}

void SongTitleFocusStamp::DrawMesh(std::shared_ptr<Mesh> mesh, float cutoff) {
    const auto texture = _text->GetTexture();
    if (!mesh || !texture) return;
    const auto material = MaterialFor(texture);
    material->SetFloat("_Cutoff", cutoff);
    Stamp(_text->Object(), std::move(mesh), material);
}

void TitleImageFocusStamp::Bind(CanvasGroup* group) {
    _group = group;
    // Binding again drops the old images and their cached meshes.
    _images.clear();
    if (!group) return;
    for (Image* image : group->Object().GetAllInChildren<Image>(Inactive::Include)) {
        // The quad made later covers the image's whole rectangle, so a masked image would be
        // stamped where its mask hides it.
        if (image->sprite && !image->Object().GetInParent<RectMask>()) _images.push_back({image});
    }
}

void TitleImageFocusStamp::LateUpdate() {
    if (!_group || !_group->Object().ActiveInHierarchy() || !BeginStamping()) return;
    for (BoundImage& bound : _images) {
        // An image can be destroyed, disabled or lose its sprite after binding.
        if (bound.image && bound.image->IsActiveAndEnabled() && bound.image->sprite) {
            DrawImage(bound, _group->alpha);
        }
    }
}

void TitleImageFocusStamp::DrawImage(BoundImage& bound, float fade) {
    if (!bound.image->sprite->texture) return;
    const auto material = MaterialFor(bound.image->sprite->texture);
    material->SetKeyword("_SPRITE_STAMP", true);
    material->SetFloat("_Cutoff", 0.5f);
    material->SetFloat("_Fade", fade);
    Stamp(bound.image->Object(), GetMesh(bound), material);
}

const std::shared_ptr<Mesh>& TitleImageFocusStamp::GetMesh(BoundImage& bound) {
    // The quad is built once, so later changes to the rectangle, the sprite's uv or the colour
    // need a new `Bind`.
    if (bound.mesh) return bound.mesh;
    const Image& image = *bound.image;
    const Rect area = image.GetRect().LocalRect(), uv = image.sprite->uv;
    // The corners run (0,0), (1,0), (0,1), (1,1), and the two triangles share the edge between 1
    // and 2. For an area from (-50,-20) of size (100,40), corner (1,0) lands on (50,-20).
    MeshData quad{.indices = {0, 1, 2, 2, 1, 3}};
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        quad.positions.emplace_back(area.min + area.Size() * corner, 0);
        quad.uvs.push_back(uv.min + uv.Size() * corner);
        quad.colors.push_back(Color::From(image.color.ToBytes()));
    }
    return bound.mesh =
               std::make_shared<Mesh>(std::move(quad), "TitleStamp_" + image.Object().name);
}

}  // namespace Velmora::Game
