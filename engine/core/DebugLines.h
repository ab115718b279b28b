#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// Line segments that a debug view can draw; physics and navigation fill them, the renderer
// shows them behind its debug switch. Plain data so that nothing here depends on the renderer.
struct DebugLine {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 colour;
};

struct DebugLines {
    std::vector<DebugLine> lines;
    void Add(glm::vec3 from, glm::vec3 to, glm::vec4 colour) {
        lines.push_back({from, to, colour});
    }
    void Clear() { lines.clear(); }
};

}  // namespace eng
