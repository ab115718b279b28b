/*
 * Shared ground for the physics tests. The fixture owns an engine and puts named box colliders
 * into its active scene, and the recorder component turns callbacks into "kind:name" strings. A
 * test adds a recorder to an object, advances frames with Step and then counts the strings it
 * expects.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

// Counts every physics callback a component sees, by kind and by the other object's name.
struct Recorder : eng::Component {
    std::vector<std::string> events;
    void OnTriggerEnter(eng::Collider& c) override { Add("enter", c); }
    void OnTriggerStay(eng::Collider& c) override { Add("stay", c); }
    void OnTriggerExit(eng::Collider& c) override { Add("exit", c); }
    void OnCollisionEnter(const eng::Collision& c) override {
        events.push_back("collide:" + c.gameObject->name());
        lastNormal = c.normal;
    }
    long Count(const std::string& what) const {
        // Whole strings are compared, so "enter:zone" does not count an "enter:zone2".
        return std::count(events.begin(), events.end(), what);
    }
    glm::vec3 lastNormal{0.0f};

  private:
    void Add(const char* kind, eng::Collider& c) {
        events.push_back(std::string(kind) + ":" + c.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    eng::Engine engine;
    // Members are initialised in declaration order, so engine has to stay above these two
    // references, which are taken from it.
    eng::Scene& scene = engine.activeScene();
    eng::PhysicsWorld& world = scene.System<eng::PhysicsWorld>();

    eng::GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
        eng::GameObject* g = scene.CreateGameObject(name);
        g->transform().SetPosition(pos);
        g->SetLayer(layer);
        g->AddComponent<eng::BoxCollider>()->SetSize(size);
        return g;
    }
    // One frame of exactly one fixed step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Tick(0.02f);
    }
};
