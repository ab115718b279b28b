#pragma once
#include "engine/render/Mesh.h"

// Generated meshes, centred on the origin, with outward normals. Every triangle (a, b, c) has
// cross(b - a, c - a) pointing outward; in our left-handed view that winding is clockwise on
// screen, so the renderer treats clockwise faces as front faces.
namespace eng::primitives {

MeshPtr Box(glm::vec3 size = glm::vec3(1.0f));
MeshPtr Plane(float width = 10.0f, float depth = 10.0f);  // facing +Y
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Along +Y: total height including both hemispherical caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);  // apex at +Y

}  // namespace eng::primitives
