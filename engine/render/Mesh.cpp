/*
 * Takes ownership of the vertex and index lists, keeps only whole triangles whose indices are in
 * range, and measures the bounding radius from the model origin.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // An index past the vertices would read outside the GPU buffer: drop the whole triangle.
    std::vector<std::uint32_t> ok;
    ok.reserve(indices_.size());
    // Leftover indices count as dropped too: with 7, the loop takes 0..2 and 3..5 and leaves the
    // last.
    bool dropped = indices_.size() % 3 != 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (indices_[i] < vertices_.size() && indices_[i + 1] < vertices_.size() &&
            indices_[i + 2] < vertices_.size())
            ok.insert(ok.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
        else
            dropped = true;
    }
    if (dropped) log::Warn("mesh '{}': dropped triangles with indices outside its vertices", name_);
    indices_ = std::move(ok);
    // Vertices that no kept triangle uses still widen the radius.
    for (const Vertex& v : vertices_)
        radius_ = std::max(radius_, glm::length(v.position));
}

}  // namespace eng
