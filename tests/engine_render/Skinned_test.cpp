#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedDraw.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace eng;

namespace {

// A camera at the origin looking along +Z and a two-bone skinned strip whose renderer sits
// in front of it.
struct SkinnedFixture : ::testing::Test {
    Engine engine;
    SkinnedMeshRenderer* r = nullptr;
    GameObject *bone0 = nullptr, *bone1 = nullptr;
    void SetUp() override {
        engine.scenes().Register("t", [](Scene&) {});
        engine.OpenSceneNow("t");
        Scene& s = engine.activeScene();
        GameObject* cam = s.CreateGameObject("Cam");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* body = s.CreateGameObject("Body");
        body->transform().SetPosition({0, 0, 10});
        bone0 = s.CreateGameObject("B0", &body->transform());
        bone1 = s.CreateGameObject("B1", &bone0->transform());
        bone1->transform().SetLocalPosition({0, 1, 0});
        std::vector<Vertex> v(3);
        v[0].position = {0, 0, 0};
        v[1].position = {0.2f, 0, 0};
        v[2].position = {0, 1.5f, 0};
        auto mesh = std::make_shared<SkinnedMesh>(
            "Strip", v,
            std::vector<std::array<std::uint8_t, 4>>{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}},
            std::vector<glm::vec4>{{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
            std::vector<std::uint32_t>{0, 1, 2});
        r = body->AddComponent<SkinnedMeshRenderer>();
        r->mesh = mesh;
        r->material = std::make_shared<Material>();
        r->bones = {bone0, bone1};
        // Bind pose: bone 0 at the origin, bone 1 one unit up.
        r->inverseBind = std::make_shared<std::vector<glm::mat4>>(std::vector<glm::mat4>{
            glm::mat4(1.0f), glm::inverse(glm::translate(glm::mat4(1.0f), {0, 1, 0}))});
    }
};

}  // namespace

TEST_F(SkinnedFixture, PaletteFollowsTheBonesAndCullingFollowsThePose) {
    Camera* cam = Camera::Main(engine);
    // A second renderer on the same skin (another material of the same character) shares the
    // palette slot.
    auto* second = bone0->AddComponent<SkinnedMeshRenderer>();
    second->mesh = r->mesh;
    second->material = std::make_shared<Material>("Second");
    second->bones = r->bones;
    second->inverseBind = r->inverseBind;
    SkinnedDrawList list;
    BuildSkinnedDrawList(engine, *cam, 1.0f, list);
    ASSERT_EQ(list.draws.size(), 2u);
    EXPECT_EQ(list.draws[0].slot, list.draws[1].slot);
    EXPECT_EQ(list.palettes.size(), std::size_t(SkinnedMesh::kMaxBones));
    EXPECT_EQ(list.draws[0].boneCount, 2u);
    // Bone 1 sits one unit up from its bind place, so its matrix is the body's placement.
    const glm::mat4& m1 = list.palettes[list.draws[0].slot * SkinnedMesh::kMaxBones + 1];
    EXPECT_NEAR(m1[3].z, 10.0f, 1e-5);
    EXPECT_NEAR(m1[3].y, 0.0f, 1e-5);
    EXPECT_EQ(r->lastVisibleFrame, engine.time().frameCount);

    // The pose carries the bones behind the camera while the renderer's object stays in
    // front: the character is culled where its bones are.
    bone0->transform().SetPosition({0, 0, -20});
    SkinnedDrawList behind;
    BuildSkinnedDrawList(engine, *cam, 1.0f, behind);
    EXPECT_TRUE(behind.draws.empty());
    EXPECT_EQ(behind.culledObjects, 2);

    // A dead bone drops the draw instead of reading freed memory.
    bone0->transform().SetPosition({0, 0, 10});
    engine.activeScene().Destroy(bone1);
    engine.Tick(0.01f);
    SkinnedDrawList gone;
    BuildSkinnedDrawList(engine, *cam, 1.0f, gone);
    EXPECT_TRUE(gone.draws.empty());
}
