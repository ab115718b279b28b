#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/anim/ModelCache.h"
#include "engine/core/FrameSystem.h"

namespace eng {
class Engine;
}

namespace eng::anim {

class Animator;
class SpringBone;

// The engine-wide animation system: `AnimationSystem::Of(engine)`. In FrameSystem::Animation
// it advances every registered Animator (state machines and events, also for inactive and
// culled characters), evaluates the poses that are needed, then steps the spring bones. It
// also keeps the model and controller caches, so each file is read once per run.
class AnimationSystem : public FrameSystem {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    // The engine's system, added on first use.
    static AnimationSystem& Of(Engine& engine);

    ModelCache& models() { return models_; }
    // Controllers by resource path ("anim/Rig" is assets/anim/Rig.json); failures are logged
    // once and read as null.
    ControllerPtr LoadController(std::string_view resourcePath);

    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a);
    void Add(SpringBone* s) { springs_.push_back(s); }
    void Remove(SpringBone* s);
    std::size_t animatorCount() const { return animators_.size(); }
    int posesEvaluated() const { return posesEvaluated_; }  // in the last frame

    void Animation(float dt) override;

  private:
    Engine& engine_;
    ModelCache models_;
    std::map<std::string, ControllerPtr, std::less<>> controllers_;
    std::vector<Animator*> animators_;
    std::vector<SpringBone*> springs_;
    int posesEvaluated_ = 0;
};

}  // namespace eng::anim
