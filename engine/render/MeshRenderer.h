#pragma once
#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

// Draws a mesh with a material at its object's transform. Renderers that share both the mesh
// and the material are drawn in one instanced call.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;

    void Inspect(Inspector& in) const override {
        in.Field("mesh", mesh ? mesh->name() : std::string());
        in.Field("material", material ? material->name() : std::string());
        in.Field("castShadows", castShadows);
    }
};

}  // namespace eng
