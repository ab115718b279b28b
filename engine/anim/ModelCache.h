#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/ModelAsset.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace eng::anim {

// Models by resource path ("models/Rig" is assets/models/Rig.glb), each file read and built
// once; every later Load returns the same shared asset. A file that fails to read is logged
// once and remembered as failed until Clear.
//
//   ModelCache& cache = AnimationSystem::Of(engine).models();  // the engine-wide cache
//   GameObject* rig = Instantiate(scene, *cache.Load("models/Rig"), "Player");
class ModelCache {
  public:
    ModelAssetPtr Load(std::string_view resourcePath);
    // Builds a model from bytes already in memory under a path of its own choosing (models our
    // code generates); a second call with the same path returns the first result.
    ModelAssetPtr LoadFromBytes(std::string_view resourcePath, std::string_view bytes);
    void Clear() { models_.clear(); }
    std::size_t size() const { return models_.size(); }

  private:
    std::map<std::string, ModelAssetPtr, std::less<>> models_;
};

// Makes the model's objects: a root named `name` with one child object per node (named after
// the node, with its rest pose), a MeshRenderer or SkinnedMeshRenderer per mesh primitive (on
// the node's object; further primitives on children named "<node>#<i>"), sharing the asset's
// meshes and materials.
GameObject* Instantiate(Scene& scene, const ModelAsset& model, std::string name,
                        Transform* parent = nullptr);

}  // namespace eng::anim
