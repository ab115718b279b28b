#pragma once
// The animation clips: poses keyed over time on the shared rigs, written as glTF animations
// (rotation tracks per bone, a translation track on "Hips"), bound to bones by node name. The
// events of a clip ride in the animation's extras:
//   "extras": {"events": [{"time": 0.6, "function": "OhayouAnimation", "string": "start"}]}
// with at most one argument, "string", "int" or "float".
#include <string>
#include <vector>

#include "tools/chargen/Gltf.h"

namespace chargen {

struct ClipEvent {
    float time;
    std::string function;
    std::string text;  // empty: no argument
};

struct ClipInfo {
    std::string name;
    float duration;
    bool loop;
    std::vector<ClipEvent> events;
};

// Writes the human clip library (the rig and every clip) and returns what it wrote.
Gltf BuildHumanClips(std::vector<ClipInfo>& out);
Gltf BuildCatClips(std::vector<ClipInfo>& out);

}  // namespace chargen
