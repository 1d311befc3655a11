#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Compute.h"
#include "engine/render/Program.h"

namespace Velmora {

void PropertyBlock::Set(std::string_view name, Value value) {
    if (const auto found = _values.find(name); found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(name, std::move(value));
    }
}

template <class T>
const T* PropertyBlock::Find(std::string_view name) const {
    const auto found = _values.find(name);
    return found != _values.end() ? std::get_if<T>(&found->second) : nullptr;
}

void PropertyBlock::SetFloat(std::string_view name, float value) {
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

std::span<const Vec4> PropertyBlock::GetVectors(std::string_view name) const {
    const auto* values = Find<std::vector<Vec4>>(name);
    return values ? *values : std::span<const Vec4>();
}

std::shared_ptr<GpuBuffer> PropertyBlock::GetBuffer(std::string_view name) const {
    const auto* value = Find<std::shared_ptr<GpuBuffer>>(name);
    return value ? *value : nullptr;
}

bool PropertyBlock::Has(std::string_view name) const {
    return _values.contains(name);
}

void PropertyBlock::Clear() {
    _values.clear();
}

FrozenProperties PropertyBlock::Freeze() const {
    FrozenProperties frozen;
    frozen._values.reserve(_values.size());
    for (const auto& [name, value] : _values) {
        FrozenProperties::Value taken;
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value)) {
            taken = *texture ? (*texture)->ForDrawing() : nullptr;
        } else if (const auto* buffer = std::get_if<std::shared_ptr<GpuBuffer>>(&value)) {
            taken = *buffer ? (*buffer)->ForDrawing() : nullptr;
        } else if (const auto* vector = std::get_if<Vec4>(&value)) {
            taken = *vector;
        } else {
            taken = std::get<std::vector<Vec4>>(value);
        }
        frozen._values.emplace_back(name, std::move(taken));
    }
    return frozen;
}

const FrozenProperties::Value* FrozenProperties::Find(std::string_view name) const {
    const auto found = std::ranges::lower_bound(
        _values, name, {}, [](const auto& entry) { return std::string_view(entry.first); });
    return found != _values.end() && found->first == name ? &found->second : nullptr;
}

bool FrozenProperties::HasBuffers() const {
    return std::ranges::any_of(_values, [](const auto& entry) {
        return std::holds_alternative<std::shared_ptr<BufferOnGpu>>(entry.second);
    });
}

std::optional<Vec4> FrozenProperties::GetVector(std::string_view name) const {
    const Value* value = Find(name);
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
    return vectors ? *vectors : std::span<const Vec4>();
}

BufferOnGpu* FrozenProperties::GetBuffer(std::string_view name) const {
    const Value* value = Find(name);
    const auto* buffer = value ? std::get_if<std::shared_ptr<BufferOnGpu>>(value) : nullptr;
    return buffer ? buffer->get() : nullptr;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name(std::move(name)), _shader(std::move(shader)) {
    if (!_shader) throw std::invalid_argument("A material needs a shader.");
    PropertyBlock::operator=(_shader->Defaults());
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

MaterialRecord MaterialRecord::Of(const Material& material) {
    return {.shader = material.GetShader(),
            .keywords = material.GetKeywords(),
            .properties = material.Freeze(),
            .state = material.state,
            .renderQueue = material.renderQueue};
}

Program& MaterialRecord::Use(const FrozenProperties* overrides,
                             const Keywords& passKeywords) const {
    Program& program = shader->Variant(keywords, passKeywords);
    program.Use(properties, overrides);
    ApplyDrawState(state);
    return program;
}

}  // namespace Velmora
