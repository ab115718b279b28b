#pragma once
// Writes a rig's bones as glTF nodes and a skin over them.
#include <vector>

#include "tools/chargen/Gltf.h"
#include "tools/chargen/Rig.h"

namespace chargen {

struct WrittenRig {
    std::vector<int> nodes;  // node index of each bone, in rig order
    int root = -1;           // node of bone 0
};

WrittenRig WriteRig(Gltf& g, const Rig& rig);
// A skin whose joint k is bone k, with inverse bind matrices of the rest pose.
int WriteSkin(Gltf& g, const Rig& rig, const WrittenRig& w);

}  // namespace chargen
