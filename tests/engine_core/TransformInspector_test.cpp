/*
 * Checks how transforms combine through their parents, and how the inspector turns a component's
 * typed fields into JSON.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"

using namespace eng;

TEST(Transform, HierarchyComposesAndReparentKeepsWorldPose) {
    Engine e;
    Scene& s = e.activeScene();
    GameObject* parent = s.CreateGameObject("p");
    GameObject* child = s.CreateGameObject("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 2});
    // The parent's yaw of 90 degrees turns the child's local +Z into world +X, so 2 ahead of a
    // parent at 10 is x = 12.
    const glm::vec3 wp = child->transform().position();
    EXPECT_NEAR(wp.x, 12.0f, 1e-4f);
    EXPECT_NEAR(wp.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform().forward().x, 1.0f, 1e-4f);

    // The flag picks what survives a change of parent: true keeps the world pose and works out new
    // local values, false keeps the local values and lets the object move in the world.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);

    child->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(child->transform().localPosition().x, 12.0f, 1e-4f);  // local pose kept

    parent->transform().SetParent(&child->transform());  // would be a cycle: refused
    EXPECT_EQ(parent->transform().parent(), nullptr);
    // `wp` was taken before the child moved. The parent has stayed put, so the point still maps to
    // 2 ahead of it.
    EXPECT_NEAR(parent->transform().InverseTransformPoint(wp).z, 2.0f, 1e-4f);
}

namespace {
enum class Mood { Calm, Scared };
const char* EnumName(Mood m) {
    return m == Mood::Calm ? "Calm" : "Scared";
}

struct Sample : Component {
    Mood mood = Mood::Scared;
    Handle<GameObject> target;
    void Inspect(Inspector& in) const override {
        in.Field("mood", mood);
        in.Field("speed", 0.68f);
        in.Field("target", target);
        in.Field("pos", glm::vec3(1, 2, 3));
        in.Field("list", std::vector<int>{1, 2});
    }
};
}  // namespace

TEST(Inspector, TypedFields) {
    Engine e;
    GameObject* g = e.activeScene().CreateGameObject("g");
    auto* s = g->AddComponent<Sample>();
    GameObject* t = e.activeScene().CreateGameObject("Target");
    s->target = t;
    Inspector in;
    s->Inspect(in);
    // Compared as text, so the order of the fields counts too. The float has to print as 0.68,
    // without the extra digits a conversion to double brings, and the handle as its object's name.
    EXPECT_EQ(
        in.fields().dump(),
        R"({"mood":"Scared","speed":0.68,"target":"Target","pos":{"x":1.0,"y":2.0,"z":3.0},"list":[1,2]})");
    // Once the target is gone, the same field has to read null, not a stale name.
    e.activeScene().Destroy(t);
    e.Tick(0.01f);
    Inspector after;
    s->Inspect(after);
    EXPECT_TRUE(after.fields()["target"].is_null());
}
