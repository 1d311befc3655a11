#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/render/Texture.h"

namespace Velmora {

/// A program from assets/shaders, with its blending, depth use, queue and default properties.
class Shader {
public:
    /// "Sprites/Default" is assets/shaders/Sprites/Default.glsl.
    static std::shared_ptr<Shader> Load(std::string_view name);

    const std::string& Name() const;
};

/// Values for a shader's uniforms, by name. On a renderer they override its material's.
class PropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Vec4> GetVector(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool Has(std::string_view name) const;
    void Clear();
};

/// Starts with its shader's default properties. A texture property's tiling and offset are the
/// vector of its name followed by "_ST".
class Material : public PropertyBlock {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

    std::string name;
    int renderQueue = 2000;  ///< lower draws first; from 3000 on, blended and sorted far to near

    const std::shared_ptr<Shader>& GetShader() const;
    /// A keyword is defined as a macro when the shader is compiled.
    void SetKeyword(std::string_view keyword, bool on);
    bool HasKeyword(std::string_view keyword) const;
    void CopyKeywordsFrom(const Material& other);
};

}  // namespace Velmora
