#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// An axis-aligned (in object space) box; `size` is the full extent.
class BoxCollider : public Collider {
  public:
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 s);
    void DebugDraw(DebugLines& out, glm::vec4 colour) const override;
    void Inspect(Inspector& in) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

  private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    void DebugDraw(DebugLines& out, glm::vec4 colour) const override;
    void Inspect(Inspector& in) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

// An upright capsule; `height` includes both caps and is never less than twice the radius.
// The player switches centre and height at run time (standing, crouching, holding).
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float r);
    void SetHeight(float h);
    void DebugDraw(DebugLines& out, glm::vec4 colour) const override;
    void Inspect(Inspector& in) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

// Static level geometry: triangles in object space. Bad input (indices out of range,
// non-finite vertices, a count that is not a multiple of three) is logged and dropped.
class MeshCollider : public Collider {
  public:
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    std::size_t triangleCount() const { return indices_.size() / 3; }
    void DebugDraw(DebugLines& out, glm::vec4 colour) const override;
    void Inspect(Inspector& in) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    bool canBeDynamic() const override { return false; }

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace eng
