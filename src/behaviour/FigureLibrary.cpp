/*
 * Builds the meshes that figures share and hands out one material per colour. Make fills the mesh
 * fields once, while Colour adds to the material map on demand, so later requests for an equal
 * colour get the same pointer.
 */
#include "src/behaviour/FigureLibrary.h"

#include <algorithm>

#include "engine/render/Primitives.h"
#include "src/platform/ProcessState.h"

namespace vornet {

FigureLibraryState FigureLibrary::processWide;

namespace {
// Assigning a fresh state keeps the object in place, so the header's references to its fields stay
// bound.
const ProcessState kReset{[] { FigureLibrary::processWide = {}; }};
}  // namespace

void FigureLibrary::Make() {
    if (body) return;
    legs = eng::primitives::Capsule(0.16f, 0.8f, 8, 2);
    body = eng::primitives::Capsule(0.26f, 0.75f, 10, 3);
    head = eng::primitives::Sphere(0.15f, 10, 8);
    hair = eng::primitives::Sphere(0.165f, 10, 6);
}

eng::MaterialPtr FigureLibrary::Colour(glm::vec3 c) {
    // Clamped and rounded to the nearest step: 0.96 gives 245.
    auto q = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    auto key = std::make_tuple(q(c.r), q(c.g), q(c.b));
    auto& m = materials[key];
    if (!m) m = std::make_shared<eng::Material>("Figure", glm::vec4(c, 1.0f));
    return m;
}

glm::vec3 FigureLibrary::HairColour(int no) {
    constexpr glm::vec3 kHair[] = {{0.08f, 0.06f, 0.05f}, {0.35f, 0.2f, 0.1f}, {0.75f, 0.6f, 0.3f},
                                   {0.55f, 0.15f, 0.1f},  {0.5f, 0.5f, 0.55f}, {0.9f, 0.55f, 0.7f}};
    constexpr int n = int(sizeof kHair / sizeof kHair[0]);
    // Wraps either way with six colours: 7 gives entry 1, and -1 gives 5.
    return kHair[((no % n) + n) % n];
}

}  // namespace vornet
