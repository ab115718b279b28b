#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/GltfReader.h"
#include "engine/core/Core.h"
#include "tools/animfixture/RigFixtures.h"

namespace animtest {

// An engine with one empty scene and the arm fixture loaded from its .glb bytes.
struct AnimFixture : ::testing::Test {
    eng::Engine engine;
    eng::anim::ModelAssetPtr arm;
    void SetUp() override {
        eng::log::ResetForProcessStart();
        engine.scenes().Register("t", [](eng::Scene&) {});
        engine.OpenSceneNow("t");
        arm = eng::anim::AnimationSystem::Of(engine).models().LoadFromBytes(
            "test/Arm", vornet::fixtures::ArmGlb());
        ASSERT_TRUE(arm);
    }
    eng::Scene& scene() { return engine.activeScene(); }
    // An arm instance with an animator on its root playing `controllerJson`.
    eng::anim::Animator* MakeAnimated(const std::string& controllerJson, const char* name = "Arm") {
        std::string error;
        auto controller =
            eng::anim::ParseController(std::string_view(controllerJson), "test", error);
        EXPECT_TRUE(controller) << error;
        eng::GameObject* root = eng::anim::Instantiate(scene(), *arm, name);
        auto* a = root->AddComponent<eng::anim::Animator>();
        a->cullingMode = eng::anim::CullingMode::AlwaysAnimate;
        a->Setup(arm, controller);
        return a;
    }
    void Run(float seconds, float dt) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            engine.Tick(dt);
    }
};

// Two states: "Rest" (loops) and "Raise" (once), "go" fades into Raise over 0.5 s, Raise
// returns at its end, "panic" jumps back from anywhere.
inline const char* kArmController = R"({
  "parameters": [
    {"name": "go", "type": "trigger"},
    {"name": "panic", "type": "bool"},
    {"name": "speed", "type": "float", "default": 1.5}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Rest",
    "states": [
      {"name": "Rest", "clip": "Rest"},
      {"name": "Raise", "clip": "Raise", "loop": false}
    ],
    "transitions": [
      {"from": "Rest", "to": "Raise", "conditions": [{"parameter": "go"}], "duration": 0.5},
      {"from": "Raise", "to": "Rest", "exitTime": 1.0},
      {"from": "any", "to": "Rest", "conditions": [{"parameter": "panic", "value": true}]}
    ]
  }]
})";

// Counts the arm's events and what they carried.
struct EventLog : eng::Component {
    std::vector<std::string> calls;
    void Awake() override {
        auto& t = eng::anim::AnimationEventTable::On(gameObject());
        t.Add(this, "Hit", &EventLog::Hit);
        t.Add(this, "RestTick", &EventLog::RestTick);
    }
    void Hit(std::string_view s) { calls.push_back("Hit:" + std::string(s)); }
    void RestTick(int i) { calls.push_back("RestTick:" + std::to_string(i)); }
    long Count(const std::string& c) const { return std::count(calls.begin(), calls.end(), c); }
};

inline float AngleDegrees(glm::quat q) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::normalize(q).w))));
}

}  // namespace animtest
using AnimFixture = animtest::AnimFixture;
