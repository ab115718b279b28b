#pragma once
#include <string>

#include "engine/anim/GlbWriter.h"

// Small rigs built by code, written as .glb: the fixtures of the animation tests, the
// anim-test scene and the animation benchmark. Joint names follow the engine's humanoid
// (docs/animation.md).
namespace vornet::fixtures {

// A three-bone arm along +X: "UpperArm" at the origin, "LowerArm" 1 m out, "Hand" 1 m further
// (with node extras {"grip": {"radius": 0.04}}).
// Clips:
//   "Rest"  1 s, holds the rest pose; event "RestTick" at 0.5 s (int 7)
//   "Raise" 2 s, UpperArm turns 0 -> 90 degrees about +Z (keys at 0, 1, 2 s: 0, 45, 90);
//           LowerArm translation steps from (1,0,0) to (1,0.5,0) at 1 s (STEP);
//           event "Hit" at 1.5 s (string "strong")
eng::anim::GlbModel ArmModel();

// A humanoid of 29 bones (hips, spine, chest, neck, head, two arms and legs of four bones
// each, an eight-bone tail) with one box per bone skinned to it, about 1.7 m tall, facing +Z.
// Clips "Idle" (2 s), "Walk" (1 s), "Run" (0.6 s), all loops, "Wave" (1.2 s, right arm);
// Walk and Run fire "FootStep" (int 0 left, 1 right) at each foot fall.
eng::anim::GlbModel HumanoidModel();

// A bar two metres up +Y of two bones, "Root" at the origin and "Tip" 1 m up, with a box
// skinned to each (48 vertices, 24 triangles) in the material "Paint", on the
// node "Body". Clip "Bend" (1 s): Tip turns 0 -> 90 degrees about +Z (keys at 0, 0.5, 1 s).
eng::anim::GlbModel BarModel();

std::string ArmGlb();
std::string BarGlb();
std::string HumanoidGlb();

}  // namespace vornet::fixtures
