#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace eng {

// Shader properties by name. The forward shader reads "_Color" (base colour with alpha),
// "_MainTex" (texture, white when absent), "_Outline" (outline width; > 0 draws the
// inverted-hull outline), "_OutlineColor", "_Emission", "_Cutoff" (alpha below it is cut away
// and the rest drawn opaque), "_Blend" (1: drawn blended even at full alpha, for textures with
// alpha) and "_DoubleSided" (1: back faces drawn too); any other name is kept for game code
// (HasFloat/GetFloat) but not drawn. Materials are shared: renderers with the same mesh and the
// same material are drawn together.
class Material {
  public:
    using Value = std::variant<float, glm::vec4, TexturePtr>;

    explicit Material(std::string name = "Material", glm::vec4 colour = glm::vec4(1.0f));

    const std::string& name() const { return name_; }
    bool Has(std::string_view property) const { return props_.contains(property); }
    bool HasFloat(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    glm::vec4 GetColour(std::string_view property, glm::vec4 fallback = glm::vec4(1.0f)) const;
    TexturePtr GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    void SetColour(std::string_view property, glm::vec4 v);
    void SetTexture(std::string_view property, TexturePtr t);

    glm::vec4 colour() const { return GetColour("_Color"); }
    void SetColour(glm::vec4 c) { SetColour("_Color", c); }
    float outlineWidth() const { return GetFloat("_Outline"); }
    // Drawn in the blended pass: a cut-out material never is, whatever its alpha.
    bool transparent() const {
        return !HasFloat("_Cutoff") && (GetFloat("_Blend") > 0.5f || colour().a < 0.999f);
    }
    bool doubleSided() const { return GetFloat("_DoubleSided") > 0.5f; }
    // Every property equal (textures by identity), the name aside and "_Color" too when
    // `ignoreColour`: the two draw the same but for a colour the renderer gives each instance,
    // so their meshes may be drawn together.
    bool SameProperties(const Material& other, bool ignoreColour = false) const;
    // A hash of the properties, equal for materials that SameProperties calls equal.
    std::size_t PropertiesHash(bool ignoreColour = false) const;
    // Bumped on every change, so the renderer can notice edits.
    unsigned version() const { return version_; }

  private:
    std::string name_;
    std::map<std::string, Value, std::less<>> props_;
    unsigned version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
