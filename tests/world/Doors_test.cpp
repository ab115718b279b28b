// Doors built from the level's door spawns: a character walking in opens them (hinged ones away
// from it), walking out closes them, and the leaves move only while a camera draws them.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "src/world/DoorBuilder.h"
#include "src/world/DoorMove.h"
#include "src/world/DoorRot.h"

using namespace vornet::world;

namespace {

// A doorway at the origin in a wall along x (its +z across the wall), a camera looking at it
// and a student who can walk up to it.
struct Doorway : ::testing::Test {
    eng::Engine engine;
    eng::GameObject *door = nullptr, *student = nullptr;
    eng::Camera* camera = nullptr;

    void Build(const char* kind, float yaw = 0.0f) {
        engine.scenes().Register("hall", [&, kind, yaw](eng::Scene& s) {
            eng::GameObject* cam = s.CreateGameObject("Cam");
            cam->transform().SetPosition({0, 1.6f, -8});
            camera = cam->AddComponent<eng::Camera>();
            door = s.CreateGameObject("Door");
            door->transform().SetRotation(eng::math::Euler(0, yaw, 0));
            ASSERT_TRUE(BuildDoor(*door, kind, 2.0f, std::make_shared<eng::Material>("door")));
            student = s.CreateGameObject("Student");
            student->SetTag("Enemy");
            student->transform().SetPosition({0, 0, 6});
            student->AddComponent<eng::CapsuleCollider>();
        });
        engine.OpenSceneNow("hall");
    }
    // Frames drawn by the camera (headless runs never draw, so the test builds the draw list).
    void Frames(int n, bool drawn = true) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(0.05f);
            if (drawn) eng::BuildDrawList(engine, *camera, 1.0f);
        }
    }
    // Where the far edge of the first hinged leaf is, or the first sliding leaf's centre.
    glm::vec3 LeafAt() {
        eng::GameObject* leaf = engine.activeScene().Find("DoorLeaf");
        return glm::vec3(leaf->transform().localToWorld() * glm::vec4(0.5f, 0, 0, 1));
    }
};

}  // namespace

TEST_F(Doorway, AHingedDoorSwingsAwayFromWhoeverComesThrough) {
    struct Case {
        float yaw;       // the doorway's turn in the world
        float from;      // where the student comes from along the doorway's +z
        glm::vec3 side;  // the world direction the leaf must swing to: away from the student
    };
    for (const Case c : {Case{0, 1, {0, 0, -1}}, Case{0, -1, {0, 0, 1}}, Case{90, 1, {-1, 0, 0}},
                         Case{180, 1, {0, 0, 1}}, Case{270, -1, {-1, 0, 0}}}) {
        Build("door_rotation", c.yaw);
        const glm::vec3 across = door->transform().forward();
        const glm::vec3 closed = LeafAt();
        student->transform().SetPosition(across * (6.0f * c.from));
        Frames(2);
        student->transform().SetPosition(across * (1.0f * c.from));
        Frames(10);  // 0.5 s: open in 0.25 s
        const glm::vec3 open = LeafAt();
        EXPECT_GT(glm::dot(open - closed, c.side), 0.9f) << "yaw " << c.yaw << " from " << c.from;
        student->transform().SetPosition(across * (6.0f * c.from));
        Frames(20);  // 1 s: closed in 0.5 s
        EXPECT_LT(glm::distance(LeafAt(), closed), 0.01f) << "yaw " << c.yaw;
    }
}

TEST_F(Doorway, SlidingDoorsOpenOnlyWhileDrawnAndIgnoreWhatIsNoCharacter) {
    Build("door_double_sliding");
    const glm::vec3 closed = LeafAt();
    auto* leaf = engine.activeScene().Find("DoorLeaf")->GetComponent<DoorMove>();
    student->SetTag("Untagged");  // a crate pushed through opens nothing
    student->transform().SetPosition({0, 0, 1});
    Frames(10);
    EXPECT_EQ(leaf->MoveMode, 0);
    student->transform().SetPosition({0, 0, 6});
    Frames(2);
    student->SetTag("Enemy");
    student->transform().SetPosition({0, 0, 1});
    Frames(3, false);  // nobody draws it: the leaf waits
    EXPECT_EQ(leaf->MoveMode, 1);
    EXPECT_EQ(leaf->count, 0.0f);
    Frames(10);  // 1/3 s to open
    EXPECT_EQ(leaf->count, 1.0f);
    EXPECT_NEAR(glm::distance(LeafAt(), closed), 1.0f, 0.01f);  // half the doorway's width
    student->transform().SetPosition({0, 0, 6});
    Frames(30);
    EXPECT_LT(glm::distance(LeafAt(), closed), 0.01f);
}
