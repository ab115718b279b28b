/*
 * Turns a rig into glTF nodes and then a skin; WriteRig must run first, because WriteSkin uses its
 * node indices as joints.
 */
#include "tools/chargen/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace chargen {

WrittenRig WriteRig(Gltf& g, const Rig& rig) {
    WrittenRig w;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const glm::vec3 t = rig.Local(int(i));
        w.nodes.push_back(
            g.AddNode(Json{{"name", rig.bones[i].name}, {"translation", {t.x, t.y, t.z}}}));
    }
    // Linked in a second pass, once every bone has a node index to refer to.
    for (std::size_t i = 0; i < rig.bones.size(); ++i)
        if (rig.bones[i].parent >= 0)
            g.AddChild(w.nodes[std::size_t(rig.bones[i].parent)], w.nodes[i]);
    w.root = w.nodes[0];
    return w;
}

int WriteSkin(Gltf& g, const Rig& rig, const WrittenRig& w) {
    std::vector<glm::mat4> ibm;
    // Undoing an unrotated rest pose takes only a translation by -pos.
    for (const Bone& b : rig.bones)
        ibm.push_back(glm::translate(glm::mat4(1.0f), -b.pos));
    return g.AddSkin(
        Json{{"joints", w.nodes}, {"skeleton", w.root}, {"inverseBindMatrices", g.AddMat4(ibm)}});
}

}  // namespace chargen
