#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/render/Program.h"

namespace Velmora {
namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value&& value) {
    if (const auto found = map.find(name); found != map.end()) {
        found->second = std::forward<Value>(value);
    } else {
        map.emplace(name, std::forward<Value>(value));
    }
}

}  // namespace

void PropertyBlock::SetFloat(std::string_view name, float value) {
    SetVector(name, {value, 0, 0, 0});
}

void PropertyBlock::SetVector(std::string_view name, Vec4 value) {
    Put(_numbers, name, value);
}

void PropertyBlock::SetColor(std::string_view name, Color value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void PropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    Put(_textures, name, std::move(value));
}

std::optional<float> PropertyBlock::GetFloat(std::string_view name) const {
    const auto value = GetVector(name);
    return value ? std::optional(value->x) : std::nullopt;
}

std::optional<Vec4> PropertyBlock::GetVector(std::string_view name) const {
    const auto found = _numbers.find(name);
    return found != _numbers.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<Color> PropertyBlock::GetColor(std::string_view name) const {
    const auto value = GetVector(name);
    return value ? std::optional(Color{value->x, value->y, value->z, value->w}) : std::nullopt;
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second : nullptr;
}

bool PropertyBlock::Has(std::string_view name) const {
    return _numbers.contains(name) || _textures.contains(name);
}

void PropertyBlock::Clear() {
    _numbers.clear();
    _textures.clear();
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

Program& Material::Use(const PropertyBlock* overrides, const Keywords& passKeywords) const {
    Program& program = _shader->Variant(_keywords, passKeywords);
    program.Use(*this, overrides);
    ApplyDrawState(state);
    return program;
}

}  // namespace Velmora
