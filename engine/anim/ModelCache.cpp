/*
 * Turns model files into shared assets and assets into scene objects. Loading reads the bytes,
 * hands them to the glTF reader, applies a bone map if one lies beside the model, logs the outcome
 * and stores the result by resource path. Instantiating walks the skeleton to build one object per
 * node, then hangs renderers on those objects. The renderers point at the asset's own meshes,
 * materials and inverse bind matrices.
 */
#include "engine/anim/ModelCache.h"

#include <fmt/format.h>

#include "engine/anim/AssetFile.h"
#include "engine/anim/BoneMap.h"
#include "engine/anim/GltfReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng::anim {

ModelAssetPtr ModelCache::Load(std::string_view resourcePath) {
    if (auto it = models_.find(resourcePath); it != models_.end()) return it->second;
    ModelAssetPtr model;
    // A .glb, or else a .gltf whose buffers sit in the same folder.
    const std::string path(resourcePath);
    // The .glb wins when both files exist, and is also the name tried when neither does.
    const bool text = !AssetFileExists(path + ".glb") && AssetFileExists(path + ".gltf");
    std::optional<std::string> bytes = ReadAssetFile(path + (text ? ".gltf" : ".glb"));
    if (bytes) {
        // For "models/Rig" this is "models/". A path without a slash gives npos + 1, which wraps
        // to 0, so the folder is empty.
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        std::string error;
        model = ReadModel(
            *bytes, resourcePath,
            [&](std::string_view uri) { return ReadAssetFile(folder + std::string(uri)); }, error);
        // A brought model whose bones are named otherwise carries its map beside it.
        if (model && AssetFileExists(path + ".bones.json")) {
            BoneMap map;
            const std::optional<std::string> text = ReadAssetFile(path + ".bones.json");
            // A map that is present but unreadable or faulty discards the whole model, rather than
            // handing out one with unmapped bone names.
            if (text && ParseBoneMap(*text, map, error))
                model = ApplyBoneMap(*model, map, error);
            else
                model = nullptr;
            if (!model)
                error = fmt::format("model '{}': its bone map: {}", resourcePath,
                                    text ? error : "cannot be read");
        }
        if (!model) log::Error("{}", error);
        for (const std::string& w : model ? model->warnings : std::vector<std::string>{})
            log::Warn("model '{}': {}", resourcePath, w);
    }
    // A null result is stored too, so a failed path returns null at once on later calls instead of
    // reading the file again.
    models_.emplace(std::string(resourcePath), model);
    return model;
}

ModelAssetPtr ModelCache::LoadFromBytes(std::string_view resourcePath, std::string_view bytes) {
    // Shares its keys with Load: if the path is already known from either method, the bytes are
    // ignored.
    if (auto it = models_.find(resourcePath); it != models_.end()) return it->second;
    std::string error;
    ModelAssetPtr model = ReadGlb(bytes, resourcePath, error);
    if (!model) log::Error("{}", error);
    models_.emplace(std::string(resourcePath), model);
    return model;
}

GameObject* Instantiate(Scene& scene, const ModelAsset& model, std::string name,
                        Transform* parent) {
    GameObject* root = scene.CreateGameObject(std::move(name), parent);
    const Skeleton& sk = model.skeleton;
    std::vector<GameObject*> nodes(sk.jointCount());
    for (int j = 0; j < sk.jointCount(); ++j) {
        const int p = sk.parents()[j];
        // The skeleton lists parents before children, so nodes[p] is already filled when its child
        // asks for it.
        GameObject* g = scene.CreateGameObject(sk.names()[j],
                                               p < 0 ? &root->transform() : &nodes[p]->transform());
        const JointPose& rest = sk.restPose()[j];
        g->transform().SetLocalPosition(rest.translation);
        g->transform().SetLocalRotation(rest.rotation);
        g->transform().SetLocalScale(rest.scale);
        nodes[j] = g;
    }
    for (const ModelAsset::NodeMesh& nm : model.meshes) {
        GameObject* host = nodes[nm.joint];
        for (std::size_t i = 0; i < nm.primitives.size(); ++i) {
            const ModelAsset::Primitive& p = nm.primitives[i];
            GameObject* g = host;
            // The first primitive sits on the node's own object; a node "Body" with three
            // primitives also gets the children "Body#1" and "Body#2".
            if (i > 0)
                g = scene.CreateGameObject(host->name() + "#" + std::to_string(i),
                                           &host->transform());
            if (p.mesh) {
                g->AddComponent<MeshRenderer>(p.mesh, p.material);
                continue;
            }
            auto* r = g->AddComponent<SkinnedMeshRenderer>();
            r->mesh = p.skinnedMesh;
            r->material = p.material;
            const ModelAsset::Skin& skin = model.skins[nm.skin];
            // Bones are added in palette order, so that bones[k] pairs with entry k of the inverse
            // bind matrices.
            for (int j : skin.joints)
                r->bones.emplace_back(nodes[j]);
            r->inverseBind = skin.inverseBind;
        }
    }
    return root;
}

}  // namespace eng::anim
