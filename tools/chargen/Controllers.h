#pragma once
// One animator controller per character kind, in the engine's controller format (JSON:
// parameters, layers of states with clips or blend trees, transitions with conditions).
#include <string>
#include <vector>

#include "tools/chargen/Gltf.h"

namespace chargen {

struct ControllerFile {
    std::string name;  // file stem under Anim/Controllers
    Json doc;
};

std::vector<ControllerFile> AllControllers();

}  // namespace chargen
