/*
 * Turns shader source into linked GL programs and feeds them their inputs. The constructor
 * attaches the stages, links, and then lists the program's properties and storage blocks in
 * `_properties`; `Use` walks that list to send numbers and bind textures and buffers. `Set` and
 * `SetTexture` change single inputs after that. `DrawingShader` keeps loaded shaders by thread,
 * and `ApplyDrawState` sets blending, depth and culling.
 */
#include "engine/drawing/Program.h"

#include <GLES3/gl31.h>

#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/drawing/BufferOnGpu.h"
#include "engine/platform/Files.h"

namespace Velmora {
namespace {

constexpr std::string_view Version = "#version 310 es\n";
constexpr std::string_view CullDistance = "#extension GL_EXT_clip_cull_distance : enable\n";
constexpr std::string_view Precision =
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

/// Stands in for a type where the uniform is an array of vectors.
constexpr GLenum VectorArray = 0;

TextureOnGpu& White() {
    static TextureOnGpu white(
        {.picture = std::make_shared<const Bitmap>(Bitmap(1, 1, {255, 255, 255, 255}))});
    return white;
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

}  // namespace

// The first call asks the driver and its answer holds for the whole run, so that call needs a
// current context.
bool CullsByDistance() {
    static const bool culls = [] {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i) {
            const auto* name =
                reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
            if (name && std::string_view(name) == "GL_EXT_clip_cull_distance") return true;
        }
        return false;
    }();
    return culls;
}

Program::Program(std::string_view name, const std::string& source, bool isCompute) {
    if (isCompute) {
        Attach(name, GL_COMPUTE_SHADER, source);
    } else {
        // Both stages are compiled from the same text: what it declares once with VARYING is an
        // output of the vertex stage and an input of the fragment stage.
        Attach(name, GL_VERTEX_SHADER, "#define VERTEX 1\n#define VARYING out\n" + source);
        Attach(name, GL_FRAGMENT_SHADER, "#define FRAGMENT 1\n#define VARYING in\n" + source);
    }
    glLinkProgram(_gpu.Id());
    GLint linked = 0;
    glGetProgramiv(_gpu.Id(), GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(_gpu.Id(), log.size(), nullptr, log.data());
        throw FatalError(fmt::format("The shader {} does not link: {}", name, log.data()));
    }
    FindProperties();
    FindBuffers();
}

void Program::Attach(std::string_view name, unsigned stage, const std::string& source) {
    // Extensions are named before anything else.
    const bool culls = stage == GL_VERTEX_SHADER && CullsByDistance();
    // The version has to be the first line, and an extension has to come before the precision
    // statements, which are already code. Macros that `Shader::Variant` puts before the source
    // therefore land after all of these.
    const std::string whole = std::string(Version) + std::string(culls ? CullDistance : "") +
                              std::string(Precision) + source;
    const char* text = whole.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    std::array<char, 2048> log{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(_gpu.Id(), shader);
    // GL only marks an attached shader for deletion and frees it once the program lets go of it,
    // so no handle is left to look after, even when the next lines throw.
    glDeleteShader(shader);
    if (!compiled) {
        throw FatalError(fmt::format("The shader {} does not compile: {}", name, log.data()));
    }
}

void Program::FindProperties() {
    GLint count = 0;
    glGetProgramiv(_gpu.Id(), GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_gpu.Id(), i, name.size(), nullptr, &size, &type, name.data());
        if (name[0] != '_') continue;
        const GLint location = glGetUniformLocation(_gpu.Id(), name.data());
        const std::string_view whole = name.data();
        // GL reports an array by its first element: `_Colors[0]` is kept as `_Colors`, with the
        // type VectorArray.
        const size_t bracket = whole.find('[');
        _properties.push_back({std::string(whole.substr(0, bracket)), location,
                               bracket == whole.npos ? type : VectorArray, units});
        // Units count samplers alone: a sampler, a float and another sampler give the samplers
        // units 0 and 1. Sending the unit once is enough, as a program keeps its uniforms.
        if (type == GL_SAMPLER_2D) glProgramUniform1i(_gpu.Id(), location, units++);
    }
}

void Program::FindBuffers() {
    GLint count = 0;
    glGetProgramInterfaceiv(_gpu.Id(), GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        const GLenum question = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceName(_gpu.Id(), GL_SHADER_STORAGE_BLOCK, i, name.size(), nullptr,
                                 name.data());
        glGetProgramResourceiv(_gpu.Id(), GL_SHADER_STORAGE_BLOCK, i, 1, &question, 1, nullptr,
                               &binding);
        _properties.push_back({name.data(), -1, GL_SHADER_STORAGE_BLOCK, binding});
    }
}

void Program::Dispatch(const FrozenProperties& bindings, int groups) const {
    Use(bindings);
    glDispatchCompute(groups, 1, 1);
    // The barrier orders only what was written before it, so it has to follow the dispatch. The
    // last bit covers buffers that are then read as vertices.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT |
                    GL_COMMAND_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT);
}

void Program::Use(const FrozenProperties& properties, const FrozenProperties* overrides) const {
    glUseProgram(_gpu.Id());
    for (const auto& [name, location, type, unit] : _properties) {
        const FrozenProperties& from = overrides && overrides->Has(name) ? *overrides : properties;
        // A missing number is sent as 0 rather than skipped, since the program would otherwise
        // keep the value from its last use.
        const Vec4 value = from.GetVector(name).value_or(Vec4(0));
        switch (type) {
            case GL_SAMPLER_2D: SetTexture(name, from.GetTexture(name)); break;
            case GL_FLOAT: glUniform1fv(location, 1, &value.x); break;
            case GL_FLOAT_VEC2: glUniform2fv(location, 1, &value.x); break;
            case GL_FLOAT_VEC3: glUniform3fv(location, 1, &value.x); break;
            case GL_FLOAT_VEC4: glUniform4fv(location, 1, &value.x); break;
            case GL_INT: glUniform1i(location, RoundToInt(value.x)); break;
            case VectorArray:
                if (const auto values = from.GetVectors(name); !values.empty()) {
                    glUniform4fv(location, values.size(), &values[0].x);
                }
                break;
            case GL_SHADER_STORAGE_BLOCK: {
                BufferOnGpu* buffer = from.GetBuffer(name);
                // Binding 0 clears the slot, so that a buffer left there by an earlier program is
                // not read in its place.
                glBindBufferBase(GL_SHADER_STORAGE_BUFFER, unit, buffer ? buffer->Id() : 0);
                break;
            }
        }
    }
}

// Asks GL for the location, so it also reaches uniforms that `_properties` leaves out. One that
// the shader lacks has location -1, which GL ignores.
void Program::Set(const char* uniform, Vec4 value) const {
    glUniform4fv(glGetUniformLocation(_gpu.Id(), uniform), 1, &value.x);
}

// Does nothing when the program has no such property. The name must be a sampler's: the entry of a
// number holds a unit that is not its own.
void Program::SetTexture(std::string_view property, TextureOnGpu* texture) const {
    const auto found = std::ranges::find(_properties, property, &Property::name);
    if (found != _properties.end()) (texture ? *texture : White()).Bind(found->unit);
}

const std::shared_ptr<Shader>& DrawingShader(std::string_view name) {
    // Each thread that draws compiles its own, as each has a context of its own.
    thread_local std::map<std::string, std::shared_ptr<Shader>, std::less<>> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        auto shader = Shader::Load(name);
        if (!shader) Assets::ThrowMissing(fmt::format("shaders/{}.glsl", name));
        found = loaded.emplace(name, std::move(shader)).first;
    }
    return found->second;
}

void ApplyDrawState(const DrawState& state) {
    Switch(GL_BLEND, state.blend);
    // The colour comes already multiplied by alpha: 0.2 at alpha 0.25 over 0.4 gives 0.2 + 0.4 *
    // 0.75 = 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL writes no depth while the test is disabled, so a state that writes without testing
    // enables it and lets everything pass.
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
    Switch(GL_CULL_FACE, state.cullBack);
    glFrontFace(GL_CW);
}

}  // namespace Velmora
