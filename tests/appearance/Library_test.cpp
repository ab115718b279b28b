// The generated characters as the game builds them: a student body of the list with its
// controller, hair, accessories and face, and the controllers as the engine reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/anim/ModelCache.h"
#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"
#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/NpcFaceTexChange.h"
#include "src/appearance/NpcModel.h"
#include "src/appearance/NpcPartsScript.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/core/SaveData.h"
#include "src/platform/ProcessState.h"

using namespace vornet;

namespace {

// Builds characters from the registered CharacterLibrary in an otherwise empty scene and reads the
// result back from the scene objects, materials and animator. SetUp resets the process state,
// opens the scene and registers the library, so a test begins with no bodies. NpcModel turns a
// costume number into a body, whose NpcPartsScript then adds the pieces, while the last test
// measures the shared model cache around those steps. A failed assertion in SetUp keeps the test
// body from running.
struct LibraryTest : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    void SetUp() override {
        vornet::ResetForProcessStart();
        engine = std::make_unique<eng::Engine>();
        engine->scenes().Register("world", [](eng::Scene&) {});
        ASSERT_TRUE(engine->OpenSceneNow("world"));
        ASSERT_TRUE(CharacterLibrary::Register(*engine));
    }
    void TearDown() override {
        // The engine goes first, so its scene objects are gone before the process state is reset.
        engine.reset();
        vornet::ResetForProcessStart();
    }
};

TEST_F(LibraryTest, EveryControllerIsAcceptedByTheEngine) {
    for (const char* c : {"Player", "Student", "Sensei", "Police", "Npc", "ClubLeader", "Cat"}) {
        auto ctl = eng::anim::AnimationSystem::Of(*engine).LoadController(
            std::string("Anim/Controllers/") + c);
        EXPECT_NE(ctl, nullptr) << c;
    }
}

TEST_F(LibraryTest, AStudentIsDressedFromHerNumbers) {
    // Later checks index into these lists: face 9 needs ten faces, costume 12 needs thirteen
    // bodies.
    EXPECT_EQ(CharacterLibrary::NpcBodies("Female").size(), 19u);
    EXPECT_EQ(CharacterLibrary::faces.size(), 14u);
    // Set before the parts are built: a lower setting leaves the cape without spring bones and
    // colliders, which are checked below.
    SaveData::GraphicsNo = 2;
    eng::Scene& s = engine->activeScene();
    auto* g = s.CreateGameObject("Student7");
    auto* m = g->AddComponent<NpcModel>();
    m->ModelList = CharacterLibrary::NpcBodies("Female");
    eng::GameObject* body = m->Create(g, 2);
    ASSERT_NE(body, nullptr);
    auto* parts = body->GetComponent<NpcPartsScript>();
    ASSERT_NE(parts, nullptr);
    // The fourth number is the hair: 45 comes back as HairNo 5, as it does when folded over a list
    // of 40. The third, 24, is the cape on TransBody. The style must be set before Create, which
    // builds from it.
    parts->SetStyle(3, 11, 24, 45, 7);
    parts->Create(7, 0);
    PlayerBoneHead* h = FindLive<PlayerBoneHead>(*body);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->HairNo, 5);
    ASSERT_TRUE(h->HairObj && h->MeganeObj && h->HatObj && h->BodyObj);
    EXPECT_EQ(h->HairObj->transform().parent()->gameObject().name(), "TransHead");
    EXPECT_EQ(h->BodyObj->transform().parent()->gameObject().name(), "TransBody");
    // The piece sits where its file put it under the bone.
    EXPECT_NEAR(h->HairObj->transform().localPosition().y, 0.115f, 1e-4f);
    // The cape keeps its cloth at the highest setting.
    std::vector<eng::anim::SpringBone*> cloth;
    h->BodyObj->GetComponentsInChildren(cloth, true);
    EXPECT_FALSE(cloth.empty());
    std::vector<eng::anim::SpringCollider*> shapes;
    h->BodyObj->GetComponentsInChildren(shapes, true);
    EXPECT_GE(shapes.size(), 2u);
    body->FindDeep("Body")->GetComponent<NpcFaceTexChange>()->SetFace(9);
    // Slot 1 is the face that SetFace changes and slot 2 the clothes, so the size is asserted
    // before either is indexed.
    auto mats = MeshMaterials(*body->FindDeep("Body"));
    ASSERT_GE(mats.size(), 3u);
    EXPECT_EQ((*mats[1])->GetTexture("_MainTex"), CharacterLibrary::faces[9]);
    ASSERT_NE((*mats[2])->GetTexture("_MainTex"), nullptr) << "the clothes' palette";
    EXPECT_GT((*mats[2])->GetTexture("_MainTex")->width(), 4);
    auto* a = m->GetAnimator<eng::anim::Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->ready());
    for (int i = 0; i < 10; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(a->CurrentStateName(), "idle");
    a->SetTrigger("SitTrigger");
    a->SetBool("sit", true);
    // 90 ticks of 1/60 s give the controller 1.5 seconds to leave idle and settle in sit.
    for (int i = 0; i < 90; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(a->CurrentStateName(), "sit");
}

TEST_F(LibraryTest, EveryBodyWearsItsOwnPalette) {
    eng::Scene& s = engine->activeScene();
    // Bare pointers are enough for comparing: the loop destroys no body, so the earlier palettes
    // stay in use and a later one cannot take over their address.
    std::vector<const eng::Texture*> seen;
    for (int costume : {0, 8, 12}) {
        auto* g = s.CreateGameObject("Student");
        auto* m = g->AddComponent<NpcModel>();
        m->ModelList = CharacterLibrary::NpcBodies("Female");
        eng::GameObject* body = m->Create(g, costume);
        ASSERT_NE(body, nullptr);
        auto mats = MeshMaterials(*body->FindDeep("Body"));
        ASSERT_EQ(mats.size(), 3u);
        const eng::TexturePtr tex = (*mats[2])->GetTexture("_MainTex");
        ASSERT_NE(tex, nullptr) << costume;
        for (const eng::Texture* t : seen)
            EXPECT_NE(t, tex.get()) << costume;
        seen.push_back(tex.get());
    }
}

// A club costume read while the world comes in is built at club time from the cache alone;
// the number resolves as building does (beyond the list: entry 1).
TEST_F(LibraryTest, APreloadedCostumeIsBuiltWithoutReadingAModel) {
    eng::anim::ModelCache& cache = eng::anim::AnimationSystem::Of(*engine).models();
    eng::Scene& s = engine->activeScene();
    auto* g = s.CreateGameObject("Student5");
    auto* m = g->AddComponent<NpcModel>();
    m->ModelList = CharacterLibrary::NpcBodies("Female");
    ASSERT_NE(m->Create(g, 0), nullptr);  // the uniform, as the student came in (and the clips)
    // The uniform has read entry 0. Costume 6 reads its own model and 99 resolves to entry 1, so
    // neither is cached yet and each pass must add exactly one. A costume already read would add
    // nothing and fail the count.
    for (int costume : {6, 99}) {
        SCOPED_TRACE(costume);
        // Taken again in each pass, so the second costume is not charged with the first one's
        // model.
        const std::size_t before = cache.size();
        m->Preload(costume);
        EXPECT_EQ(cache.size(), before + 1) << "the costume's model is read";
        ASSERT_NE(m->Create(g, costume), nullptr);
        EXPECT_EQ(cache.size(), before + 1) << "building it reads nothing more";
    }
    const std::size_t before = cache.size();
    CharacterLibrary::Preload(*engine, "PartsHolder/Female");  // not a body: nothing read
    EXPECT_EQ(cache.size(), before);
}

}  // namespace
