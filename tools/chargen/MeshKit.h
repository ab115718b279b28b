#pragma once
// Low-poly shapes (boxes, tubes, ellipsoids) gathered into one mesh with a primitive per
// material. Triangles are flat-shaded (each face has its own vertices and face normal; written
// out, the triangles of one flat face share theirs): the toon look, and it reads from far away.
// Every vertex belongs to one joint with full weight, so each shape moves rigidly with its bone;
// joint spheres hide the seams where limbs bend.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/chargen/Gltf.h"

namespace chargen {

struct KitMaterial {
    std::string name;
    glm::vec4 colour{1.0f};
    float outline = 0.3f;  // the outline width the renderer draws; < 0: none (extras.outline
                           // becomes "_Outline")
    int texture = -1;      // glTF texture index, -1 none
};

class MeshKit {
  public:
    int Material(KitMaterial m);  // index within this kit (the primitive order)
    void SetJoint(int joint) { joint_ = joint; }

    void Box(int mat, glm::vec3 centre, glm::vec3 half, glm::quat rot = glm::quat(1, 0, 0, 0));
    // A tube from a to b with radii ra, rb; squash scales the cross-section's second axis.
    void Tube(int mat, glm::vec3 a, glm::vec3 b, float ra, float rb, int sides = 6,
              float squash = 1.0f, bool capA = true, bool capB = true);
    // Part of an ellipsoid between latitudes and longitudes (radians; longitude 0 faces +Z).
    // With uvRect the patch gets texture coordinates spanning it (the face).
    void Ellipsoid(int mat, glm::vec3 centre, glm::vec3 radii, int lon = 8, int lat = 6,
                   float lat0 = -1.5707964f, float lat1 = 1.5707964f, float lon0 = -3.1415927f,
                   float lon1 = 3.1415927f, bool uv = false);
    void Sphere(int mat, glm::vec3 c, float r) { Ellipsoid(mat, c, glm::vec3(r), 6, 4); }

    // Folds materials `first` and later into one material `name` whose texture is a palette
    // of their colours (cells of 4 x 4 texels; each vertex's texture coordinate is its cell's
    // centre): one primitive, one draw, for all the flat colours of the clothes.
    void MergeIntoPalette(int first, const std::string& name, Gltf& g);

    bool Empty() const;
    std::size_t VertexCount() const;
    // Writes materials and one mesh; skinned meshes get JOINTS_0/WEIGHTS_0. Returns the mesh index.
    int Write(Gltf& g, const std::string& name, bool skinned) const;

  private:
    struct Prim {
        std::vector<glm::vec3> pos, nrm;
        std::vector<glm::vec2> uv;
        std::vector<std::uint16_t> joint;
    };
    struct Welded : Prim {
        std::vector<std::uint32_t> index;
    };
    static Welded Weld(const Prim& p);
    void Tri(int mat, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec2 ua = {},
             glm::vec2 ub = {}, glm::vec2 uc = {});
    std::vector<KitMaterial> mats_;
    std::vector<Prim> prims_;
    int joint_ = 0;
};

}  // namespace chargen
