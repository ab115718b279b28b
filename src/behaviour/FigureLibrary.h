#pragma once
#include <glm/glm.hpp>
#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vornet {

// The meshes and materials every figure shares, made on first use. Sharing them is what lets
// the renderer draw all figures of one look in a single instanced call.
struct FigureLibrary {
    static eng::MeshPtr legs, body, head, hair;
    static std::map<std::tuple<int, int, int>, eng::MaterialPtr> materials;

    static void Make();
    // The material of a colour (quantised to 1/255, so equal looks share one).
    static eng::MaterialPtr Colour(glm::vec3 c);
    static glm::vec3 HairColour(int no);
    static void ResetForProcessStart();
};

}  // namespace vornet
