#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct LineSegment {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 colour{1.0f};
};

// Lines for debug drawing (physics, navigation). Segments added during a frame are drawn at its
// end and then forgotten, so callers add them again every frame they want them seen.
class LineBuffer {
  public:
    void Add(glm::vec3 from, glm::vec3 to, glm::vec4 colour = glm::vec4(1.0f)) {
        segments_.push_back({from, to, colour});
    }
    void Add(std::span<const LineSegment> segs) {
        segments_.insert(segments_.end(), segs.begin(), segs.end());
    }
    const std::vector<LineSegment>& segments() const { return segments_; }
    void Clear() { segments_.clear(); }

  private:
    std::vector<LineSegment> segments_;
};

}  // namespace eng
