#pragma once

#include <vector>

#include "engine/drawing/MaterialRecord.h"

namespace Velmora {

/// Whether vertex shaders may leave out a triangle whose corners all have a distance of their own
/// below 0 (gl_CullDistance). Where they may, they are all compiled with it.
bool CullsByDistance();

/// One compiled variant of a shader. Uniforms whose names begin with "_" are its properties; the
/// renderer looks after the others.
class Program {
public:
    /// Throws a `FatalError` when it does not compile.
    Program(std::string_view name, const std::string& source, bool isCompute);

    bool IsAlive() const { return bool(_gpu); }
    /// A number that is given nowhere is 0, and a texture white.
    void Use(const FrozenProperties& properties, const FrozenProperties* overrides = nullptr) const;

    /// Of a compute program: runs `groups` groups with `bindings`, and has every later read of the
    /// buffers it writes (by a shader, a copy or an indirect draw) wait for it.
    void Dispatch(const FrozenProperties& bindings, int groups) const;

    /// These two act on the program in use.
    void Set(const char* uniform, Vec4 value) const;
    void SetTexture(std::string_view property, TextureOnGpu* texture) const;

private:
    struct Property {
        std::string name;
        int location;
        unsigned type;
        int unit;  ///< of a texture or a buffer
    };

    void Attach(std::string_view name, unsigned stage, const std::string& source);
    void FindProperties();
    void FindBuffers();

    GpuObject _gpu{GpuObject::Kind::Program};
    std::vector<Property> _properties;
};

void ApplyDrawState(const DrawState& state);

/// "Passes/Blur" is assets/shaders/Passes/Blur.glsl, loaded once on each thread that draws.
const std::shared_ptr<Shader>& DrawingShader(std::string_view name);

}  // namespace Velmora
