#pragma once

#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Velmora::Game {

/// Draws a title's outline once more, into the depth alone, pushed back along the view rays. The
/// depth of field then softens the title as it would scenery standing there.
class TitleStamp : public Component {
public:
    static constexpr std::string_view ShaderName = "Velmora/TitleDepthStamp";
    static constexpr float BehindOffsetMeters = 0.05f;
    static constexpr float MinAlpha = 0.03f;

    /// How far behind the title it lies, besides `BehindOffsetMeters`; below 0 counts as 0.
    float defocusMeters = 2;

protected:
    /// `tag` and `title` word the warning about a missing shader.
    TitleStamp(std::string_view tag, std::string_view title) : _tag(tag), _title(title) {}

    /// After the camera has moved and breathed: the title stands in its space.
    int ExecutionOrder() const override { return 100; }

    /// False when the group is too faint to stamp, or there is no shader.
    bool BeginStamping();
    std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Texture>& texture);
    void Stamp(SceneObject& element, std::shared_ptr<Mesh> mesh,
               std::shared_ptr<Material> material);

    Ref<CanvasGroup> _group;

private:
    std::string_view _tag;
    std::string_view _title;
    std::shared_ptr<Shader> _shader;
    bool _shaderWarned = false;
    std::map<std::shared_ptr<Texture>, std::shared_ptr<Material>> _materials;
};

class SongTitleFocusStamp final : public TitleStamp {
public:
    SongTitleFocusStamp() : TitleStamp("SongTitleFocusStamp", "title") {}

    void Bind(Text* text, CanvasGroup* group);

private:
    void Start() override;
    void LateUpdate() override;
    void DrawMesh(std::shared_ptr<Mesh> mesh, float cutoff);

    Ref<Text> _text;
};

class TitleImageFocusStamp final : public TitleStamp {
public:
    TitleImageFocusStamp() : TitleStamp("TitleImageFocusStamp", "opening title") {}

    /// Takes the sprites that lie below the group now, except masked ones.
    void Bind(CanvasGroup* group);

private:
    struct BoundImage {
        Ref<Image> image;
        std::shared_ptr<Mesh> mesh;  ///< made when it is first stamped
    };

    void LateUpdate() override;
    void DrawImage(BoundImage& bound, float fade);
    static const std::shared_ptr<Mesh>& GetMesh(BoundImage& bound);

    std::vector<BoundImage> _images;
};

}  // namespace Velmora::Game
