// How a frame's skinned draws become instanced batches: which draws share one draw call, which
// pass leaves which out, and that every instance keeps its own palette row and colour.
#include <gtest/gtest.h>

#include "engine/render/SkinnedBatch.h"

using namespace eng;

namespace {

SkinnedMeshPtr MakeMesh(const char* name) {
    return std::make_shared<SkinnedMesh>(
        name, std::vector<Vertex>(3), std::vector<std::array<std::uint8_t, 4>>{},
        std::vector<glm::vec4>{}, std::vector<std::uint32_t>{0, 1, 2});
}

MaterialPtr MakeMaterial(glm::vec4 colour, float outline = 0.3f, TexturePtr tex = nullptr) {
    auto m = std::make_shared<Material>("M", colour);
    m->SetFloat("_Outline", outline);
    if (tex) m->SetTexture("_MainTex", tex);
    return m;
}

// Three characters' worth of draws: two bodies dressed alike in their own material copies (one
// with another skin colour), a third with another face texture, a far one, a hair piece.
struct Crowd {
    SkinnedMeshPtr body = MakeMesh("Body"), hair = MakeMesh("Hair");
    TexturePtr faceA = std::make_shared<Texture>("A", 1, 1, std::vector<std::uint8_t>(4, 255));
    TexturePtr faceB = std::make_shared<Texture>("B", 1, 1, std::vector<std::uint8_t>(4, 255));
    SkinnedDrawList list;
    Crowd() {
        auto add = [this](SkinnedMeshPtr mesh, MaterialPtr m, std::size_t slot, float distance,
                          bool shadows = true) {
            list.draws.push_back({mesh, m, shadows, slot, 2, distance});
        };
        add(body, MakeMaterial({1, 0.8f, 0.7f, 1}, 0.3f, faceA), 0, 5);
        add(body, MakeMaterial({0.6f, 0.4f, 0.3f, 1}, 0.3f, faceA), 1, 8);
        add(body, MakeMaterial({1, 0.8f, 0.7f, 1}, 0.3f, faceB), 2, 12);
        add(body, MakeMaterial({1, 0.8f, 0.7f, 1}, 0.3f, faceA), 3, 60);
        add(hair, MakeMaterial({0.1f, 0.1f, 0.1f, 1}, 0.0f), 0, 5, false);
        add(hair, MakeMaterial({0.2f, 0.1f, 0.1f, 0.5f}, 0.0f), 1, 8);
    }
};

}  // namespace

TEST(SkinnedBatch, LooksThatDifferOnlyInColourShareOneDrawWithTheirOwnColours) {
    Crowd c;
    const std::vector<SkinnedBatch> b = BatchSkinned(c.list, SkinnedPass::Colour);
    ASSERT_EQ(b.size(), 3u);  // bodies with face A, the body with face B, the opaque hair
    EXPECT_EQ(b[0].mesh, c.body);
    EXPECT_EQ(b[0].slots, (std::vector<float>{0, 1, 3}));
    ASSERT_EQ(b[0].tints.size(), 3u);
    EXPECT_EQ(b[0].tints[1], glm::vec4(0.6f, 0.4f, 0.3f, 1));  // the second body's own skin
    EXPECT_EQ(b[1].slots, (std::vector<float>{2}));
    EXPECT_EQ(b[1].material->GetTexture("_MainTex"), c.faceB);
    EXPECT_EQ(b[2].mesh, c.hair);
    EXPECT_EQ(b[2].slots, (std::vector<float>{0}));

    const std::vector<SkinnedBatch> t = BatchSkinned(c.list, SkinnedPass::Transparent);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].slots, (std::vector<float>{1}));
    EXPECT_FLOAT_EQ(t[0].tints[0].a, 0.5f);
}

TEST(SkinnedBatch, OutlinesAndShadowsOnlyForDrawsThatHaveThemWithinReach) {
    Crowd c;
    struct Case {
        SkinnedPass pass;
        float reach;
        std::vector<std::vector<float>> slots;  // per batch, in order
    };
    for (const Case& k : {
             // Hair has no outline; the far body is past the reach.
             Case{SkinnedPass::Outline, 30, {{0, 1}, {2}}},
             Case{SkinnedPass::Outline, 0, {{0, 1, 3}, {2}}},
             // Depth only: every body is one batch whatever its look; the first hair casts no
             // shadow and the second is transparent.
             Case{SkinnedPass::Shadow, 30, {{0, 1, 2}}},
             Case{SkinnedPass::Shadow, 6, {{0}}},
             Case{SkinnedPass::Silhouette, 0, {{0, 1, 2, 3}, {0, 1}}},
         }) {
        const std::vector<SkinnedBatch> b = BatchSkinned(c.list, k.pass, k.reach);
        ASSERT_EQ(b.size(), k.slots.size()) << int(k.pass) << " within " << k.reach;
        for (std::size_t i = 0; i < b.size(); ++i)
            EXPECT_EQ(b[i].slots, k.slots[i]) << int(k.pass) << " within " << k.reach;
    }
}
