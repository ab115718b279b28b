#pragma once
// What the model and part components share: the pose each part template takes under its bone,
// attaching a copy of a template to a bone, the materials of a mesh, and per-look copies of
// shared materials.
//
// Templates are object templates by name (eng::Prefabs). A part template's own local position,
// rotation and scale are kept in `PartTemplates::poses` under the template's name, because a
// copy is placed by its holder first and only then given its pose under the bone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace vornet {

struct TemplatePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

// The recorded template poses, process-wide; none at the start.
struct PartTemplatesState {
    std::map<std::string, TemplatePose, std::less<>> poses;
};

struct PartTemplates {
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static PartTemplatesState processWide;
    static inline std::map<std::string, TemplatePose, std::less<>>& poses = processWide.poses;
    // Identity for a template without a recorded pose.
    static TemplatePose PoseOf(std::string_view name);
};

// A copy of template `name` made at `at`'s position and rotation, made a child of `bone`, and
// given the pose recorded for `poseOf`. Null (logged by the template registry) when the
// template is unknown.
eng::GameObject* AttachPart(eng::Component& owner, std::string_view name, std::string_view poseOf,
                            const eng::Transform& at, eng::Transform& bone);

// The first T at or below `root`, inactive objects included, skipping objects that are being
// destroyed (a replaced body lingers until the end of the frame).
template <class T>
T* FindLive(eng::GameObject& root) {
    if (root.isDestroying()) return nullptr;
    if (T* t = root.GetComponent<T>()) return t;
    for (eng::Transform* ch : root.transform().children())
        if (T* t = FindLive<T>(ch->gameObject())) return t;
    return nullptr;
}

// Folds any number into 0..n-1 (negative numbers too); n must be above 0.
int FoldIndex(int no, int n);

// The material slots of the mesh on `meshObject`: its renderer's material first, then those of
// the children named "<object>#1", "<object>#2", ... (one renderer per primitive). Writing a
// slot changes what that primitive draws with.
std::vector<eng::MaterialPtr*> MeshMaterials(eng::GameObject& meshObject);
// The first object at or below `root` that carries a renderer.
eng::GameObject* FirstMeshObject(eng::GameObject& root);

// Materials are shared by every copy of a model, so a change for one character goes to a copy
// made once per (source, change) and shared by every character with the same look.
struct MaterialVariants {
    static eng::MaterialPtr WithTexture(const eng::MaterialPtr& src, const eng::TexturePtr& tex);
    static eng::MaterialPtr WithColour(const eng::MaterialPtr& src, glm::vec4 colour);
    static eng::MaterialPtr WithFloat(const eng::MaterialPtr& src, std::string_view prop, float v);
    static std::size_t Count();
};

}  // namespace vornet
