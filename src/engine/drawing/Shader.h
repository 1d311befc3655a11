#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace Velmora {

class Program;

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
    /// A default property: a vector, or a texture's place where `vector` is empty.
    struct Default {
        std::string name;
        std::optional<Vec4> vector;
    };
    /// In the order the file gives them; a later one of a name stands for the earlier.
    const std::vector<Default>& Defaults() const { return _defaults; }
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
    std::vector<Default> _defaults;
    DrawState _state;
    int _queue = 2000;
    Keywords _knownKeywords;
    bool _isCompute = false;
    bool _isAnimated = false;
    mutable std::map<std::string, std::unique_ptr<Program>> _variants;
};

}  // namespace Velmora
