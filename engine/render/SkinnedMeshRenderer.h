#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"

namespace eng {

// Draws a skinned mesh deformed by bone objects (ordinary GameObjects, usually the model's own
// nodes). Each bone's matrix is its world matrix times its inverse bind matrix; the renderer
// builds that palette per draw. Its bounds follow the bones, so a character is culled where it
// stands in its current pose, not where its bind pose was.
class SkinnedMeshRenderer : public Component {
  public:
    SkinnedMeshPtr mesh;
    MaterialPtr material;
    std::vector<Handle<GameObject>> bones;  // one per palette entry
    std::shared_ptr<const std::vector<glm::mat4>> inverseBind;
    bool castShadows = true;

    // Palette of the current pose in world space into `out` (one per bone); false when a bone
    // is gone or the sizes do not match.
    bool BuildPalette(std::span<glm::mat4> out) const;
    // A sphere around the posed mesh in world space.
    bool WorldBounds(glm::vec3& centre, float& radius) const;
    // Frame number of the last frame a camera saw this renderer (-1: never). Animators skip
    // pose evaluation of characters nobody saw in the previous frame.
    long long lastVisibleFrame = -1;

    void Inspect(Inspector& in) const override {
        in.Field("mesh", mesh ? mesh->name() : std::string());
        in.Field("material", material ? material->name() : std::string());
        in.Field("bones", static_cast<int>(bones.size()));
        in.Field("castShadows", castShadows);
    }
};

}  // namespace eng
