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
#include "engine/render/Texture.h"

namespace Velmora {

class BufferOnGpu;
class GpuBuffer;
class Program;

/// Values for a shader's uniforms, by name, as the renderer is handed them: taken from a
/// `PropertyBlock` as it was when the picture was described.
class FrozenProperties {
public:
    using Value = std::variant<Vec4, std::vector<Vec4>, std::shared_ptr<TextureOnGpu>,
                               std::shared_ptr<BufferOnGpu>>;

    std::optional<Vec4> GetVector(std::string_view name) const;
    TextureOnGpu* GetTexture(std::string_view name) const;
    std::span<const Vec4> GetVectors(std::string_view name) const;
    BufferOnGpu* GetBuffer(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool IsEmpty() const { return _values.empty(); }
    /// Whether it holds a buffer, whose contents may change while it stays the same.
    bool HasBuffers() const;

    bool operator==(const FrozenProperties&) const = default;

private:
    friend class PropertyBlock;
    const Value* Find(std::string_view name) const;

    std::vector<std::pair<std::string, Value>> _values;  ///< by name
};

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

using Keywords = std::set<std::string, std::less<>>;

/// How a material's triangles meet what is already drawn.
struct DrawState {
    bool blend = false;  ///< the shader gives its colour multiplied by alpha
    bool depthTest = true;
    bool depthWrite = true;
    bool colorWrite = true;
    bool cullBack = true;

    bool operator==(const DrawState&) const = default;
};

/// A program from assets/shaders, with its blending, depth use, queue and default properties.
/// assets/shaders/README.md describes the files.
class Shader {
public:
    Shader(std::string name, std::string_view source);
    ~Shader();
    /// "Sprites/Default" is assets/shaders/Sprites/Default.glsl.
    static std::shared_ptr<Shader> Load(std::string_view name);

    const std::string& Name() const { return _name; }
    const PropertyBlock& Defaults() const { return _defaults; }
    const DrawState& State() const { return _state; }
    int Queue() const { return _queue; }
    /// It moves vertices by itself, so its shadow cannot be kept from frame to frame.
    bool IsAnimated() const { return _isAnimated; }
    const Keywords& KnownKeywords() const { return _knownKeywords; }

    /// For the renderer: compiled on first use. Keywords that it never mentions make no variant.
    Program& Variant(const Keywords& keywords, const Keywords& moreKeywords = {}) const;

private:
    void Append(std::string_view source);
    void ReadSetting(const std::string& line);

    std::string _name;
    std::string _source;
    PropertyBlock _defaults;
    DrawState _state;
    int _queue = 2000;
    Keywords _knownKeywords;
    bool _isCompute = false;
    bool _isAnimated = false;
    mutable std::map<std::string, std::unique_ptr<Program>> _variants;
};

/// Starts with its shader's default properties. A texture property's tiling and offset are the
/// vector of its name followed by "_ST".
class Material : public PropertyBlock {
public:
    static constexpr int BlendedQueue = 3000;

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

private:
    std::shared_ptr<Shader> _shader;
    Keywords _keywords;
};

/// A material as the renderer is handed it.
struct MaterialRecord {
    std::shared_ptr<const Shader> shader;
    Keywords keywords;
    FrozenProperties properties;
    DrawState state;
    int renderQueue = 2000;  ///< as the material's

    static MaterialRecord Of(const Material& material);

    bool IsBlended() const { return renderQueue >= Material::BlendedQueue; }
    bool operator==(const MaterialRecord&) const = default;
    /// What is drawn next is drawn with this.
    Program& Use(const FrozenProperties* overrides = nullptr,
                 const Keywords& passKeywords = {}) const;
};

}  // namespace Velmora
