#include "engine/render/Material.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

Material::Material(std::string name, glm::vec4 colour) : name_(std::move(name)) {
    props_["_Color"] = colour;
}

bool Material::HasFloat(std::string_view p) const {
    auto it = props_.find(p);
    return it != props_.end() && std::holds_alternative<float>(it->second);
}
float Material::GetFloat(std::string_view p, float fallback) const {
    auto it = props_.find(p);
    if (it == props_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}
glm::vec4 Material::GetColour(std::string_view p, glm::vec4 fallback) const {
    auto it = props_.find(p);
    if (it == props_.end()) return fallback;
    if (auto* c = std::get_if<glm::vec4>(&it->second)) return *c;
    return fallback;
}
TexturePtr Material::GetTexture(std::string_view p) const {
    auto it = props_.find(p);
    if (it == props_.end()) return nullptr;
    if (auto* t = std::get_if<TexturePtr>(&it->second)) return *t;
    return nullptr;
}

void Material::SetFloat(std::string_view p, float v) {
    if (!std::isfinite(v)) {
        log::Warn("material '{}': {} is not finite; kept the old value", name_, p);
        return;
    }
    props_[std::string(p)] = v;
    ++version_;
}
void Material::SetColour(std::string_view p, glm::vec4 v) {
    if (!std::isfinite(v.r + v.g + v.b + v.a)) {
        log::Warn("material '{}': {} is not finite; kept the old value", name_, p);
        return;
    }
    props_[std::string(p)] = v;
    ++version_;
}
void Material::SetTexture(std::string_view p, TexturePtr t) {
    props_[std::string(p)] = std::move(t);
    ++version_;
}

}  // namespace eng
