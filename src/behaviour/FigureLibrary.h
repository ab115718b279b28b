#pragma once
#include <glm/glm.hpp>
#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vornet {

// The shared meshes and materials, none until first use.
struct FigureLibraryState {
    eng::MeshPtr legs, body, head, hair;
    std::map<std::tuple<int, int, int>, eng::MaterialPtr> materials;
};

// The meshes and materials every figure shares, made on first use. Sharing them is what lets
// the renderer draw all figures of one look in a single instanced call.
struct FigureLibrary {
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static FigureLibraryState processWide;
    static inline eng::MeshPtr& legs = processWide.legs;
    static inline eng::MeshPtr& body = processWide.body;
    static inline eng::MeshPtr& head = processWide.head;
    static inline eng::MeshPtr& hair = processWide.hair;
    static inline std::map<std::tuple<int, int, int>, eng::MaterialPtr>& materials =
        processWide.materials;

    static void Make();
    // The material of a colour (quantised to 1/255, so equal looks share one).
    static eng::MaterialPtr Colour(glm::vec3 c);
    static glm::vec3 HairColour(int no);
};

}  // namespace vornet
