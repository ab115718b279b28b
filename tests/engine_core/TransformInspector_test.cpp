/*
 * Checks transforms and the component inspector through a real Engine and its active scene. World
 * positions are compared with values worked by hand or by walking up the parents, and versions
 * must move only with real changes. The inspector part compares a component's fields with exact
 * JSON text. Each test builds its own engine, so no scene state carries over.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

TEST(Transform, HierarchyComposesAndReparentKeepsWorldPose) {
    Engine e;
    Scene& s = e.activeScene();
    GameObject* parent = s.CreateGameObject("p");
    GameObject* child = s.CreateGameObject("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns local +Z into world +X, so (0, 0, 2) under a parent at (10, 0, 0)
    // lands at (12, 0, 0).
    child->transform().SetLocalPosition({0, 0, 2});
    const glm::vec3 wp = child->transform().position();
    EXPECT_NEAR(wp.x, 12.0f, 1e-4f);
    EXPECT_NEAR(wp.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform().forward().x, 1.0f, 1e-4f);

    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);

    child->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(child->transform().localPosition().x, 12.0f, 1e-4f);  // local pose kept

    parent->transform().SetParent(&child->transform());  // would be a cycle: refused
    EXPECT_EQ(parent->transform().parent(), nullptr);
    // Undoes the same pose: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), which turned back by 90
    // degrees is (0, 0, 2).
    EXPECT_NEAR(parent->transform().InverseTransformPoint(wp).z, 2.0f, 1e-4f);
}

// World poses stay right however moves, re-parenting and reads interleave (world matrices are
// cached and marked stale lazily), and the version of a transform moves on, to a value never
// seen before, exactly when it or something above it changes.
TEST(Transform, CachedWorldPoseAndVersionFollowEveryChangeAbove) {
    Engine e;
    Scene& s = e.activeScene();
    std::vector<Transform*> t;
    for (int i = 0; i < 6; ++i)
        t.push_back(&s.CreateGameObject("t" + std::to_string(i))->transform());
    // Rebuilds the world position from local poses alone, multiplying each ancestor in from the
    // left, so a stale cached matrix cannot hide in the expected value.
    auto reference = [](const Transform& x) {
        glm::mat4 m(1.0f);
        for (const Transform* p = &x; p; p = p->parent())
            m = glm::translate(glm::mat4(1.0f), p->localPosition()) *
                glm::mat4_cast(p->localRotation()) * glm::scale(glm::mat4(1.0f), p->localScale()) *
                m;
        return glm::vec3(m[3]);
    };
    // Every version each transform has shown so far, starting with its first; a changed transform
    // must not return to one of them.
    std::vector<std::vector<unsigned>> seen(t.size());
    std::vector<unsigned> last(t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        seen[i].push_back(last[i] = t[i]->version());
    std::uint32_t rng = 12345;
    auto next = [&](std::uint32_t n) {
        // A fixed seed lets a failing step be repeated. The low bits of such a generator have
        // short periods, hence the shift before the modulo.
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int step = 0; step < 400; ++step) {
        Transform& x = *t[next(t.size())];
        std::vector<bool> affected(t.size());
        // Taken before the change: x and all below it. Re-parenting carries the whole subtree
        // along, so the set still holds afterwards.
        for (std::size_t i = 0; i < t.size(); ++i)
            affected[i] = t[i]->IsChildOf(x);
        const glm::vec3 v(float(next(9)) - 4.0f, float(next(5)), float(next(9)) - 4.0f);
        const Transform* oldParent = x.parent();
        switch (next(5)) {
            case 0:
                // The scale is the same on all axes, since uneven scales under turned children
                // would shear, which position, rotation and scale cannot express.
                x.SetLocalPose(v, glm::angleAxis(float(next(6)), glm::vec3(0, 1, 0)),
                               glm::vec3(1.0f + float(next(2))));
                break;
            case 1:
                x.SetPosition(v);
                break;
            case 2: {
                Transform* p = next(4) == 0 ? nullptr : t[next(t.size())];
                x.SetParent(p, next(2) == 0);
                // The pick may be x itself, something below it or its present parent. The parent
                // then stays as it was, and no version may move.
                if (x.parent() == oldParent) affected.assign(t.size(), false);
                break;
            }
            default:  // reads only: they clean cached matrices
                // The random stride of 1 to 3 leaves some transforms stale while others are fresh,
                // so later changes meet a mixed cache.
                for (std::size_t i = 0; i < t.size(); i += 1 + next(3))
                    (void)t[i]->position();
                affected.assign(t.size(), false);
                break;
        }
        for (std::size_t i = 0; i < t.size(); ++i) {
            const unsigned now = t[i]->version();
            if (affected[i]) {
                EXPECT_EQ(std::count(seen[i].begin(), seen[i].end(), now), 0)
                    << "step " << step << ": t" << i << " got back an old version";
                seen[i].push_back(now);
            } else {
                EXPECT_EQ(now, last[i]) << "step " << step << ": t" << i << " moved on unchanged";
            }
            last[i] = now;
        }
        for (std::size_t i = 0; i < t.size(); i += 1 + next(2)) {
            const glm::vec3 want = reference(*t[i]), got = t[i]->position();
            ASSERT_NEAR(glm::distance(want, got), 0.0f, 1e-3f) << "step " << step << ": t" << i;
        }
    }
    // Writing a bone's pose again unchanged, as a clip holding still does, is no change.
    const unsigned before = t[0]->version();
    t[0]->SetLocalPose(t[0]->localPosition(), t[0]->localRotation(), t[0]->localScale());
    EXPECT_EQ(t[0]->version(), before);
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
        // The order of these calls matters: the expected JSON lists the fields in the same order.
        in.Field("mood", mood);
        // Must print as 0.68; widened to double as it stands, the float would show as
        // 0.68000000715.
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
    EXPECT_EQ(
        in.fields().dump(),
        R"({"mood":"Scared","speed":0.68,"target":"Target","pos":{"x":1.0,"y":2.0,"z":3.0},"list":[1,2]})");
    e.activeScene().Destroy(t);
    // The destroyed object goes during the tick, after which the handle must read as null rather
    // than by its old name.
    e.Tick(0.01f);
    Inspector after;
    s->Inspect(after);
    EXPECT_TRUE(after.fields()["target"].is_null());
}
