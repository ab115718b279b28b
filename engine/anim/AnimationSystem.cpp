#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AssetFile.h"
#include "engine/anim/SpringBone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng::anim {

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return engine.AddSystem<AnimationSystem>(engine);
}

ControllerPtr AnimationSystem::LoadController(std::string_view resourcePath) {
    if (auto it = controllers_.find(resourcePath); it != controllers_.end()) return it->second;
    ControllerPtr c;
    if (auto text = ReadAssetFile(std::string(resourcePath) + ".json")) {
        std::string error;
        c = ParseController(std::string_view(*text), resourcePath, error);
        if (!c) log::Error("{}", error);
    }
    controllers_.emplace(std::string(resourcePath), c);
    return c;
}

// Removal leaves a hole that the next frame closes, so that an animator destroyed by an event
// handler does not disturb the loop that is calling it.
void AnimationSystem::Remove(Animator* a) {
    std::replace(animators_.begin(), animators_.end(), a, static_cast<Animator*>(nullptr));
}
void AnimationSystem::Remove(SpringBone* s) {
    std::replace(springs_.begin(), springs_.end(), s, static_cast<SpringBone*>(nullptr));
}

void AnimationSystem::Animation(float dt) {
    std::erase(animators_, nullptr);
    std::erase(springs_, nullptr);
    posesEvaluated_ = 0;
    // By index: event handlers may create animators (appended) or destroy them (nulled).
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a && a->PoseNeeded()) {
            a->EvaluatePose();
            ++posesEvaluated_;
        }
    }
    for (std::size_t i = 0; i < springs_.size(); ++i)
        if (SpringBone* s = springs_[i]) s->Step(dt);
}

}  // namespace eng::anim
