#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMesh.h"

namespace eng::anim {

// What one model file holds, converted to engine conventions (+X right, +Y up, +Z forward)
// and read-only once built. Every instance of the model shares it: meshes, materials, clips
// and the inverse bind matrices are not copied per instance.
struct ModelAsset {
    struct Primitive {
        MeshPtr mesh;                // static geometry, or
        SkinnedMeshPtr skinnedMesh;  // geometry following the node's skin
        MaterialPtr material;
    };
    struct Skin {
        std::vector<int> joints;  // skeleton joint per palette entry
        std::shared_ptr<const std::vector<glm::mat4>> inverseBind;
    };
    struct NodeMesh {
        int joint = -1;  // the node the mesh hangs on
        int skin = -1;
        std::vector<Primitive> primitives;
    };

    std::string path;
    // Every node of the file, parents first; node objects are named after the joints.
    Skeleton skeleton;
    std::vector<Skin> skins;
    std::vector<NodeMesh> meshes;
    std::vector<std::shared_ptr<const Clip>> clips;
    std::vector<MaterialPtr> materials;  // every material of the file, used or not
    std::size_t textureCount = 0;        // textures the file declares
    std::vector<TexturePtr> textures;    // the base-colour textures the materials use, decoded
    // What the reader let through but an artist should hear about (one line each).
    std::vector<std::string> warnings;
    // Each node's glTF `extras` by joint index (null when it has none): data the engine leaves
    // to the game (spring and collider settings of a generated piece, say), read with the file.
    std::vector<nlohmann::ordered_json> nodeExtras;

    const nlohmann::ordered_json* NodeExtras(std::string_view joint) const {
        const int j = skeleton.Find(joint);
        return j >= 0 && j < static_cast<int>(nodeExtras.size()) && !nodeExtras[j].is_null()
                   ? &nodeExtras[j]
                   : nullptr;
    }

    std::shared_ptr<const Clip> FindClip(std::string_view name) const {
        for (const auto& c : clips)
            if (c->name() == name) return c;
        return nullptr;
    }
};

using ModelAssetPtr = std::shared_ptr<const ModelAsset>;

}  // namespace eng::anim
