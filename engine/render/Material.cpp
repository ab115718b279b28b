/*
 * Stores a material's settings as a sorted map from property name to a float, a colour or a
 * texture, and compares or hashes whole maps so that equal materials can be grouped. The getters
 * return a fallback when a name is absent or holds another type. A setter replaces whatever the
 * name held, type included, and bumps the version unless it refuses the value.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <functional>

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

namespace {
constexpr std::string_view kColour = "_Color";
}  // namespace

// The maps are sorted by name, so one walk in step compares them. With `ignoreColour`, each side
// steps over its own "_Color": {_Color, _Cutoff} against {_Cutoff} lines up at "_Cutoff".
bool Material::SameProperties(const Material& other, bool ignoreColour) const {
    if (!ignoreColour) return props_ == other.props_;
    auto a = props_.begin(), b = other.props_.begin();
    for (;; ++a, ++b) {
        if (a != props_.end() && a->first == kColour) ++a;
        if (b != other.props_.end() && b->first == kColour) ++b;
        // Checked after the skips, since a skip may reach the end; the maps match only if both run
        // out together.
        if (a == props_.end() || b == other.props_.end())
            return a == props_.end() && b == other.props_.end();
        if (*a != *b) return false;
    }
}

std::size_t Material::PropertiesHash(bool ignoreColour) const {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto& [name, value] : props_) {
        // Must leave out exactly what SameProperties leaves out, or equal materials would hash
        // differently.
        if (ignoreColour && name == kColour) continue;
        mix(std::hash<std::string>{}(name));
        if (const float* f = std::get_if<float>(&value)) mix(std::hash<float>{}(*f));
        if (const glm::vec4* c = std::get_if<glm::vec4>(&value))
            for (int i = 0; i < 4; ++i)
                mix(std::hash<float>{}((*c)[i]));
        if (const TexturePtr* t = std::get_if<TexturePtr>(&value))
            mix(std::hash<const void*>{}(t->get()));
    }
    return h;
}

void Material::SetFloat(std::string_view p, float v) {
    // NaN is unequal even to itself, so a material holding one would fail SameProperties against
    // itself.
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
