#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace vornet::scenes {

// "anim-test": the procedurally built humanoid rig walking a circle, blending idle, walk and
// run on "speed", waving on its upper-body layer, counting its footstep events, reaching for a
// bobbing ball with its left hand, looking at the camera and swinging its spring-bone tail.
void BuildAnimTest(eng::Scene& scene);
void RegisterAnimTestScene(eng::Engine& engine);

}  // namespace vornet::scenes
