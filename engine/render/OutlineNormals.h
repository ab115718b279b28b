#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng {

// Directions to grow the inverted-hull outline along: at each position the average of the
// normals of every vertex there. Flat-shaded meshes split their corners into one vertex per
// face; grown along those face normals the hull tears open at every edge (the outline breaks
// into dashes), grown along the shared direction it stays closed.
std::vector<glm::vec3> OutlineNormals(const Mesh& mesh);

}  // namespace eng
