#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/drawing/BufferOnGpu.h"
#include "engine/drawing/Shader.h"
#include "engine/drawing/TextureOnGpu.h"

namespace Velmora {

/// Values for a shader's uniforms, by name, as the renderer is handed them: taken from a
/// `PropertyBlock` as it was when the picture was described.
class FrozenProperties {
public:
    using Value = std::variant<Vec4, std::vector<Vec4>, std::shared_ptr<TextureOnGpu>,
                               std::shared_ptr<BufferOnGpu>>;

    using Named = std::pair<std::string, Value>;

    FrozenProperties() = default;
    /// From values sorted by name, each name once.
    explicit FrozenProperties(std::vector<Named> byName) : _values(std::move(byName)) {}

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
    friend struct MaterialRecord;
    const Value* Find(std::string_view name) const;

    std::vector<Named> _values;  ///< by name
};

/// A material as the renderer is handed it.
struct MaterialRecord {
    std::shared_ptr<const Shader> shader;
    Keywords keywords;
    FrozenProperties properties;
    DrawState state;
    int renderQueue = 2000;  ///< as the material's

    /// From this on, blended and sorted far to near.
    static constexpr int BlendedQueue = 3000;

    /// With its shader's default properties, as a material of it is at first.
    static MaterialRecord Plain(std::shared_ptr<const Shader> shader);

    bool IsBlended() const { return renderQueue >= BlendedQueue; }
    bool operator==(const MaterialRecord&) const = default;
    /// What is drawn next is drawn with this.
    Program& Use(const FrozenProperties* overrides = nullptr,
                 const Keywords& passKeywords = {}) const;
};

}  // namespace Velmora
