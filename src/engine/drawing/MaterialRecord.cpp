/*
 * Looks up a material's frozen properties by name and puts the material to use for drawing. The
 * properties are pairs sorted by name, each name once, which `Find` relies on and `Plain` sets up
 * from a shader's defaults. `Use` then picks the shader's variant, hands it the properties and
 * applies the draw state.
 */
#include "engine/drawing/MaterialRecord.h"

#include <algorithm>

#include "engine/drawing/Program.h"

namespace Velmora {

const FrozenProperties::Value* FrozenProperties::Find(std::string_view name) const {
    const auto found = std::ranges::lower_bound(
        _values, name, {}, [](const auto& entry) { return std::string_view(entry.first); });
    // The search gives the first name not below the one asked for, which may be another name or
    // the end.
    return found != _values.end() && found->first == name ? &found->second : nullptr;
}

bool FrozenProperties::HasBuffers() const {
    return std::ranges::any_of(_values, [](const auto& entry) {
        return std::holds_alternative<std::shared_ptr<BufferOnGpu>>(entry.second);
    });
}

std::optional<Vec4> FrozenProperties::GetVector(std::string_view name) const {
    const Value* value = Find(name);
    // A property of another type reads the same as one that is absent.
    const Vec4* vector = value ? std::get_if<Vec4>(value) : nullptr;
    return vector ? std::optional(*vector) : std::nullopt;
}

TextureOnGpu* FrozenProperties::GetTexture(std::string_view name) const {
    const Value* value = Find(name);
    const auto* texture = value ? std::get_if<std::shared_ptr<TextureOnGpu>>(value) : nullptr;
    return texture ? texture->get() : nullptr;
}

std::span<const Vec4> FrozenProperties::GetVectors(std::string_view name) const {
    const Value* value = Find(name);
    const auto* vectors = value ? std::get_if<std::vector<Vec4>>(value) : nullptr;
    // A view into the stored values, good only while these properties live and stay unchanged.
    return vectors ? *vectors : std::span<const Vec4>();
}

BufferOnGpu* FrozenProperties::GetBuffer(std::string_view name) const {
    const Value* value = Find(name);
    const auto* buffer = value ? std::get_if<std::shared_ptr<BufferOnGpu>>(value) : nullptr;
    return buffer ? buffer->get() : nullptr;
}

MaterialRecord MaterialRecord::Plain(std::shared_ptr<const Shader> shader) {
    MaterialRecord record{.state = shader->State(), .renderQueue = shader->Queue()};
    std::vector<std::pair<std::string, FrozenProperties::Value>>& values =
        record.properties._values;
    for (const auto& [property, vector] : shader->Defaults()) {
        FrozenProperties::Value value;
        if (vector) {
            value = *vector;
        } else {
            // A texture without a default value still gets an entry, holding null, so `GetTexture`
            // gives null either way.
            value = std::shared_ptr<TextureOnGpu>();
        }
        // Searched from end to end, as the values are not sorted yet. Of defaults with the same
        // name the last wins: a=1, b=2, a=3 leaves a=3, b=2.
        const auto found = std::ranges::find(
            values, property, &std::pair<std::string, FrozenProperties::Value>::first);
        if (found != values.end()) {
            found->second = std::move(value);
        } else {
            values.emplace_back(property, std::move(value));
        }
    }
    std::ranges::sort(values, {}, &std::pair<std::string, FrozenProperties::Value>::first);
    // Moved only now, since the loop above still reads the shader's defaults.
    record.shader = std::move(shader);
    return record;
}

Program& MaterialRecord::Use(const FrozenProperties* overrides,
                             const Keywords& passKeywords) const {
    Program& program = shader->Variant(keywords, passKeywords);
    program.Use(properties, overrides);
    ApplyDrawState(state);
    // Returned so that the caller can set what changes with each draw, as `FlatPainter` does with
    // `pixelToClip`.
    return program;
}

}  // namespace Velmora
