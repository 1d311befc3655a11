/*
 * Keeps shader values by name in one map of variants and turns them into what the renderer is
 * handed. Floats and colours are stored as four-vectors, so the getters for floats, vectors and
 * colours can read each other's values. A material starts by copying its shader's defaults into
 * that map, and `Record` later bundles the frozen map with the shader, keywords, state and queue.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Compute.h"

namespace Velmora {

// Looks the name up as a view first, so a string is built only for a new name. The new value may
// be of another type than the one it replaces.
void PropertyBlock::Set(std::string_view name, Value value) {
    if (const auto found = _values.find(name); found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(name, std::move(value));
    }
}

// Null both for a missing name and for a value of another type, so a getter of the wrong kind
// finds nothing instead of throwing. The pointer leads into the map and ends with the entry.
template <class T>
const T* PropertyBlock::Find(std::string_view name) const {
    const auto found = _values.find(name);
    return found != _values.end() ? std::get_if<T>(&found->second) : nullptr;
}

void PropertyBlock::SetFloat(std::string_view name, float value) {
    // The number sits in x: 0.5 reads back as (0.5, 0, 0, 0) through `GetVector`, and `GetFloat`
    // on a colour gives its red.
    Set(name, Vec4(value, 0, 0, 0));
}

void PropertyBlock::SetVector(std::string_view name, Vec4 value) {
    Set(name, value);
}

void PropertyBlock::SetColor(std::string_view name, Color value) {
    Set(name, Vec4(value.r, value.g, value.b, value.a));
}

void PropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    Set(name, std::move(value));
}

void PropertyBlock::SetVectors(std::string_view name, std::span<const Vec4> values) {
    Set(name, std::vector(values.begin(), values.end()));
}

void PropertyBlock::SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> value) {
    Set(name, std::move(value));
}

std::optional<float> PropertyBlock::GetFloat(std::string_view name) const {
    const Vec4* value = Find<Vec4>(name);
    return value ? std::optional(value->x) : std::nullopt;
}

std::optional<Vec4> PropertyBlock::GetVector(std::string_view name) const {
    const Vec4* value = Find<Vec4>(name);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<Color> PropertyBlock::GetColor(std::string_view name) const {
    const Vec4* value = Find<Vec4>(name);
    return value ? std::optional(Color{value->x, value->y, value->z, value->w}) : std::nullopt;
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(std::string_view name) const {
    const auto* value = Find<std::shared_ptr<Texture>>(name);
    return value ? *value : nullptr;
}

// A view of the stored list, not a copy: setting the name again or clearing the block leaves it
// dangling.
std::span<const Vec4> PropertyBlock::GetVectors(std::string_view name) const {
    const auto* values = Find<std::vector<Vec4>>(name);
    return values ? *values : std::span<const Vec4>();
}

std::shared_ptr<GpuBuffer> PropertyBlock::GetBuffer(std::string_view name) const {
    const auto* value = Find<std::shared_ptr<GpuBuffer>>(name);
    return value ? *value : nullptr;
}

// True also for a texture or buffer set to null, which `GetTexture` and `GetBuffer` cannot tell
// from a missing one.
bool PropertyBlock::Has(std::string_view name) const {
    return _values.contains(name);
}

void PropertyBlock::Clear() {
    _values.clear();
}

FrozenProperties PropertyBlock::Freeze() const {
    std::vector<FrozenProperties::Named> frozen;
    frozen.reserve(_values.size());
    for (const auto& [name, value] : _values) {
        FrozenProperties::Value taken;
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value)) {
            // A null texture keeps its entry, with null as the value, so the name is not lost from
            // the frozen list.
            taken = *texture ? (*texture)->ForDrawing() : nullptr;
        } else if (const auto* buffer = std::get_if<std::shared_ptr<GpuBuffer>>(&value)) {
            taken = *buffer ? (*buffer)->ForDrawing() : nullptr;
        } else if (const auto* vector = std::get_if<Vec4>(&value)) {
            taken = *vector;
        } else {
            taken = std::get<std::vector<Vec4>>(value);
        }
        frozen.emplace_back(name, std::move(taken));
    }
    return FrozenProperties(std::move(frozen));
}

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name(std::move(name)), _shader(std::move(shader)) {
    if (!_shader) throw std::invalid_argument("A material needs a shader.");
    for (const auto& [property, vector] : _shader->Defaults()) {
        if (vector) {
            SetVector(property, *vector);
        } else {
            // A default without a vector stands for a texture. It is entered as null so that `Has`
            // knows the property from the start.
            SetTexture(property, nullptr);
        }
    }
    renderQueue = _shader->Queue();
    state = _shader->State();
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    if (on) {
        _keywords.emplace(keyword);
    } else {
        _keywords.erase(std::string(keyword));
    }
}

MaterialRecord Material::Record() const {
    return {.shader = GetShader(),
            .keywords = GetKeywords(),
            .properties = Freeze(),
            .state = state,
            .renderQueue = renderQueue};
}

}  // namespace Velmora
