/*
 * Summarises a built model as JSON without changing it. It first composes the rest pose into world
 * matrices, then walks the primitives once to gather counts and bounds together. Skins, clips and
 * materials are listed after that, and everything is put into one object.
 */
#include "engine/anim/ModelReport.h"

#include <limits>

namespace eng::anim {

namespace {

using Json = nlohmann::ordered_json;

Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

}  // namespace

Json ModelReport(const ModelAsset& model) {
    const Skeleton& sk = model.skeleton;
    // Rest-pose world matrices, parents first.
    std::vector<glm::mat4> world(sk.jointCount());
    for (int j = 0; j < sk.jointCount(); ++j) {
        const glm::mat4 local = ToMatrix(sk.restPose()[j]);
        const int p = sk.parents()[j];
        // One pass is enough because world[p] is complete before any of its children is reached.
        world[j] = p >= 0 ? world[p] * local : local;
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first vertex sets both corners.
    glm::vec3 lo(kInf), hi(-kInf);
    std::size_t primitives = 0, triangles = 0, vertices = 0;
    Json meshes = Json::array();
    for (const ModelAsset::NodeMesh& nm : model.meshes) {
        for (const ModelAsset::Primitive& p : nm.primitives) {
            ++primitives;
            // A primitive without a static mesh must have a skinned one, as it is dereferenced
            // unchecked.
            const auto& verts = p.mesh ? p.mesh->vertices() : p.skinnedMesh->vertices();
            const auto& idx = p.mesh ? p.mesh->indices() : p.skinnedMesh->indices();
            // Three indices make a triangle, so 36 indices count as 12.
            triangles += idx.size() / 3;
            vertices += verts.size();
            // Skinned vertices are already in model space (their node's transform does not
            // apply); static ones hang on their node.
            const glm::mat4 to = p.mesh && nm.joint >= 0 ? world[nm.joint] : glm::mat4(1.0f);
            for (const Vertex& v : verts) {
                const glm::vec3 w = glm::vec3(to * glm::vec4(v.position, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
    }
    Json skins = Json::array();
    for (const ModelAsset::Skin& s : model.skins)
        skins.push_back({{"joints", s.joints.size()}});
    Json clips = Json::array();
    for (const auto& c : model.clips)
        clips.push_back(
            {{"name", c->name()}, {"duration", c->duration()}, {"channels", c->tracks().size()}});
    Json materials = Json::array();
    for (const MaterialPtr& m : model.materials)
        materials.push_back(m->name());
    Json out = {{"nodes", sk.jointCount()},
                {"meshes", model.meshes.size()},
                {"primitives", primitives},
                {"vertices", vertices},
                {"triangles", triangles},
                {"skins", skins},
                {"clips", clips},
                {"materials", materials},
                {"textures", model.textureCount}};
    // With no vertices the corners are still infinite, which JSON cannot express, so the bounds
    // become null.
    out["bounds"] = vertices ? Json{{"min", Vec(lo)}, {"max", Vec(hi)}} : Json(nullptr);
    out["warnings"] = model.warnings;
    return out;
}

}  // namespace eng::anim
