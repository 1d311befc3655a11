#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Color.h"
#include "engine/drawing/MaterialRecord.h"
#include "engine/render/Texture.h"

namespace Velmora {

class GpuBuffer;

/// Values for a shader's uniforms, by name. On a renderer they override its material's.
class PropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    /// Reaches the shader as it is, in sRGB.
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetVectors(std::string_view name, std::span<const Vec4> values);
    /// `name` is that of a storage block.
    void SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> value);

    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Vec4> GetVector(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::span<const Vec4> GetVectors(std::string_view name) const;
    std::shared_ptr<GpuBuffer> GetBuffer(std::string_view name) const;

    bool Has(std::string_view name) const;
    void Clear();

    /// For the renderer: the values as they are now.
    FrozenProperties Freeze() const;

private:
    using Value =
        std::variant<Vec4, std::vector<Vec4>, std::shared_ptr<Texture>, std::shared_ptr<GpuBuffer>>;

    void Set(std::string_view name, Value value);
    template <class T>
    const T* Find(std::string_view name) const;

    std::map<std::string, Value, std::less<>> _values;
};

/// Starts with its shader's default properties. A texture property's tiling and offset are the
/// vector of its name followed by "_ST".
class Material : public PropertyBlock {
public:
    static constexpr int BlendedQueue = MaterialRecord::BlendedQueue;

    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

    std::string name;
    int renderQueue = 2000;  ///< lower draws first; from 3000 on, blended and sorted far to near
    DrawState state;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    /// A keyword is defined as a macro when the shader is compiled.
    void SetKeyword(std::string_view keyword, bool on);
    bool HasKeyword(std::string_view keyword) const { return _keywords.contains(keyword); }
    void CopyKeywordsFrom(const Material& other) { _keywords = other._keywords; }

    const Keywords& GetKeywords() const { return _keywords; }

    /// As the renderer is handed it: its properties frozen as they are now.
    MaterialRecord Record() const;

private:
    std::shared_ptr<Shader> _shader;
    Keywords _keywords;
};

}  // namespace Velmora
