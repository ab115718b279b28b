// The model and part components on small templates: a body with the three attachment bones, a
// parts holder, two hair pieces, a few accessories and a face mesh of three materials.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "src/appearance/FaceTextureChange.h"
#include "src/appearance/ModelCustomize.h"
#include "src/appearance/NpcFaceTexChange.h"
#include "src/appearance/NpcModel.h"
#include "src/appearance/NpcPartsScript.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/appearance/PlayerModel.h"
#include "src/appearance/PlayerPartsScript.h"
#include "src/appearance/Swap_Tex.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"
#include "src/platform/AdsService.h"
#include "src/platform/ProcessState.h"

#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"

using namespace vornet;

namespace {

// Registers tiny prefabs with known names, materials and poses, builds players and students from
// them, and reads back which piece hangs on which bone and what it wears. Player bodies take their
// choices from SaveData and get their parts on the first tick, so those tests fill SaveData first
// and then go through Built. Student bodies get theirs from SetStyle followed by Create. SaveData,
// the recorded poses and the ads provider are static, so the fixture resets the process state
// around each test. LockedAds is the provider under which locked costumes are replaced.
struct LockedAds : BuiltInAdsProvider {
    bool IsTimeEnable() const override { return false; }
};

// Without outline the material has no _Outline property at all; with it the value is 0.3, which
// the outline test expects back after switching off and on.
eng::MaterialPtr Mat(const char* name, bool outline) {
    auto m = std::make_shared<eng::Material>(name);
    if (outline) m->SetFloat("_Outline", 0.3f);
    return m;
}

// The prefab builders registered in SetUp capture this fixture and use its materials, so the
// engine that holds them must not outlive it; TearDown destroys the engine while the members are
// still there.
struct PartsTest : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    // Shared by every copy of a template, as a loaded model's materials are.
    eng::MaterialPtr skin = Mat("Skin", true), face = Mat("Face", false), cloth = Mat("Top", true),
                     hair = Mat("Hair", true);
    PartsTest() { face->SetFloat("_Outline", 0.05f); }  // has the property, never gets it set
    eng::TexturePtr faces[2] = {eng::Texture::Solid(glm::vec4(1, 0, 0, 1)),
                                eng::Texture::Solid(glm::vec4(0, 1, 0, 1))};

    void SetUp() override {
        vornet::ResetForProcessStart();
        engine = std::make_unique<eng::Engine>();
        // The scene name matters to the hair: world follows the physics option, creategirl shows
        // the spring piece regardless.
        for (const char* s : {"world", "creategirl"})
            engine->scenes().Register(s, [](eng::Scene&) {});
        eng::Prefabs& p = engine->prefabs();
        // Hair: the spring-bone piece has a bone, the other not; both recorded with one pose.
        p.Register("HairA", [this](eng::Scene& s) {
            auto* g = s.CreateGameObject("HairA");
            s.CreateGameObject("HairA_Bone", &g->transform());
            g->AddComponent<eng::MeshRenderer>(nullptr, hair);
            return g;
        });
        p.Register("HairA_NoBone", [this](eng::Scene& s) {
            auto* g = s.CreateGameObject("HairA_NoBone");
            g->AddComponent<eng::MeshRenderer>(nullptr, hair);
            return g;
        });
        PartTemplates::poses["HairA"] = {{0, 0.115f, 0.005f}, {1, 0, 0, 0}, {1, 1, 1}};
        // Deliberately unlike HairA's pose, in position and in scale, so a bone-less piece placed
        // by its own pose instead of its twin's is noticed.
        PartTemplates::poses["HairA_NoBone"] = {{9, 9, 9}, {1, 0, 0, 0}, {2, 2, 2}};
        // Numbers the tests put on: 1 for MeganeObj, 9 for HatObj, and 24, 25 and 26 for BodyObj.
        for (int i : {1, 9, 24, 25, 26}) {
            const std::string name = "Acc" + std::to_string(i);
            p.Register(name, [name](eng::Scene& s) {
                auto* g = s.CreateGameObject(name);
                // The one accessory with cloth, used to see whether the spring bone and the
                // collider survive the graphics setting.
                if (name == "Acc24") {
                    auto* chain = s.CreateGameObject("Cape", &g->transform());
                    chain->AddComponent<eng::anim::SpringBone>();
                    s.CreateGameObject("Collider", &g->transform())
                        ->AddComponent<eng::anim::SpringCollider>();
                }
                return g;
            });
        }
        p.Register("Holder", [](eng::Scene& s) {
            auto* g = s.CreateGameObject("Holder");
            auto* h = g->AddComponent<PlayerBoneHead>();
            // Five entries, so hair numbers fold by 5 unless a test lengthens the list: 44 becomes
            // 4. The bone-less list runs parallel, with the twin at the same index.
            h->HairList = {"HairA", "HairA", "HairA", "HairA", "HairA"};
            h->NoBoneHairList = {"HairA_NoBone", "HairA_NoBone", "HairA_NoBone", "HairA_NoBone",
                                 "HairA_NoBone"};
            // The accessory slots share this list, and its length of 28 is what numbers fold by:
            // 37 becomes 9.
            h->MeganeList.assign(28, "");
            for (int i : {1, 9, 24, 25, 26})
                h->MeganeList[std::size_t(i)] = "Acc" + std::to_string(i);
            // A palette of two, so colour 1 is the last valid number. Its red differs from the
            // hair template's own colour, which shows that the choice was applied.
            h->HairColor = {Mat("c0", false), Mat("c1", false)};
            h->HairColor[1]->SetColour(glm::vec4(0.9f, 0.1f, 0.1f, 1));
            return g;
        });
        // Bodies: bones, the face mesh as three renderers, and the parts script of their kind.
        for (int i = 0; i < 3; ++i)
            for (bool npc : {false, true}) {
                // Gives Body0 to Body2 for players and Npc0 to Npc2 for students, so a body's name
                // tells which list entry was built.
                const std::string name = (npc ? "Npc" : "Body") + std::to_string(i);
                p.Register(name,
                           [this, name, npc](eng::Scene& s) { return MakeBody(s, name, npc); });
            }
        ASSERT_TRUE(engine->OpenSceneNow("world"));
    }
    void TearDown() override {
        engine.reset();
        vornet::ResetForProcessStart();
    }

    // The attachment points sit at different depths: TransHead under Head, TransBody under Chest,
    // TransHip under Hips. The mesh is split over Body, Body#1 and Body#2, which MeshMaterials
    // returns as slots 0, 1 and 2: skin, face, clothes. The two kinds of body differ just in their
    // parts script and face component.
    eng::GameObject* MakeBody(eng::Scene& s, const std::string& name, bool npc) {
        auto* g = s.CreateGameObject(name);
        auto* hips = s.CreateGameObject("Hips", &g->transform());
        auto* chest = s.CreateGameObject("Chest", &hips->transform());
        auto* head = s.CreateGameObject("Head", &chest->transform());
        auto* th = s.CreateGameObject("TransHead", &head->transform());
        auto* tb = s.CreateGameObject("TransBody", &chest->transform());
        auto* tp = s.CreateGameObject("TransHip", &hips->transform());
        auto* body = s.CreateGameObject("Body", &g->transform());
        body->AddComponent<eng::MeshRenderer>(nullptr, skin);
        s.CreateGameObject("Body#1", &body->transform())
            ->AddComponent<eng::MeshRenderer>(nullptr, face);
        s.CreateGameObject("Body#2", &body->transform())
            ->AddComponent<eng::MeshRenderer>(nullptr, cloth);
        if (npc) {
            auto* ps = g->AddComponent<NpcPartsScript>();
            ps->ScriptObj = "Holder";
            ps->TransHead = th, ps->TransBody = tb, ps->TransHip = tp;
            body->AddComponent<NpcFaceTexChange>()->TexList = {faces[0], faces[1]};
        } else {
            auto* ps = g->AddComponent<PlayerPartsScript>();
            ps->ScriptObj = "Holder";
            ps->TransHead = th, ps->TransBody = tb, ps->TransHip = tp;
            body->AddComponent<FaceTextureChange>()->TexList = {faces[0], faces[1]};
        }
        return g;
    }

    eng::Scene& scene() { return engine->activeScene(); }
    void Frame() { engine->Tick(1.0f / 60.0f); }
    // Returns a player that knows its templates but has no body yet; the caller makes one with
    // Create, where gender 0 means the female list and the female SaveData fields. Fill SaveData
    // before that.
    PlayerModel* Player() {
        auto* g = scene().CreateGameObject("Player");
        auto* m = g->AddComponent<PlayerModel>();
        m->FemaleModel = {"Body0", "Body1", "Body2"};
        m->MaleModel = {"Body0"};
        return m;
    }
    // Looks the slot up afresh at each call, because a change of face or outline can put another
    // material there. The index is not checked: 0 skin, 1 face, 2 clothes.
    static eng::MaterialPtr MatOf(eng::GameObject& body, int i) {
        return *MeshMaterials(*body.FindDeep("Body"))[std::size_t(i)];
    }
};

TEST_F(PartsTest, LockedCostumesShowTheirSubstituteAndKeepTheRequestedNumber) {
    struct Case {
        bool enabled;
        int no, shown;
    };
    // While locked, 13 shows 1 and 16 shows 2. Once enabled, 13 shows itself, and 5 is not a
    // locked number, so it passes through even when the provider says no.
    for (Case c : {Case{false, 13, 1}, Case{false, 16, 2}, Case{true, 13, 13}, Case{false, 5, 5}})
        EXPECT_EQ(PlayerModel::FemaleTemplate(c.no, c.enabled), c.shown) << c.no;
    PlayerModel* m = Player();
    // Resizing fills entries 3 to 13 with Body2, then 13 gets Body0. The name therefore tells the
    // outcomes apart: Body1 is the substitute for 13, Body0 the locked costume itself.
    m->FemaleModel.resize(14, "Body2");
    m->FemaleModel[1] = "Body1";
    m->FemaleModel[13] = "Body0";
    AdsService::provider = std::make_unique<LockedAds>();
    eng::GameObject* body = m->Create(&m->gameObject(), 0, 13);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), "Body1");
    // The number asked for is saved, not the substitute's 1, so the choice is not lost while it is
    // locked.
    EXPECT_EQ(SaveData::CostumeNo_Female, 13);
}

// The body's own parts script builds hair and accessories from SaveData when it first runs.
PlayerBoneHead* Built(PartsTest& t, eng::GameObject* body) {
    t.Frame();
    // A null body is passed on as null, so the caller's assertion reports it instead of the search
    // dereferencing it.
    return body ? FindLive<PlayerBoneHead>(*body) : nullptr;
}

TEST_F(PartsTest, AccessorySlotsByNumberWithTheNoneNumbersRemoving) {
    SaveData::MeganeNo_Female = 1;
    SaveData::HatNo_Female = 9;
    SaveData::BodyNo_Female = 25;
    PlayerModel* m = Player();
    eng::GameObject* body = m->Create(&m->gameObject(), 0, 0);
    PlayerBoneHead* h = Built(*this, body);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->MeganeObj && h->HatObj && h->BodyObj);
    EXPECT_EQ(h->MeganeObj->transform().parent(), &body->FindDeep("TransHead")->transform());
    EXPECT_EQ(h->HatObj->transform().parent(), &body->FindDeep("TransHead")->transform());
    EXPECT_EQ(h->BodyObj->transform().parent(), &body->FindDeep("TransBody")->transform());
    // The bone depends on the number and not just on the slot: 25 hung on TransBody, 26 belongs on
    // TransHip.
    h->SetBody(26);
    ASSERT_TRUE(h->BodyObj);
    EXPECT_EQ(h->BodyObj->transform().parent(), &body->FindDeep("TransHip")->transform());
    EXPECT_EQ(h->BodyNo, 26);
    // 8, 21 and 0 empty their slot; 28 + 9 folds back onto the hat list's 9.
    m->SetHat(8);
    m->SetBody(21);
    m->SetMegane(0);
    // The slots must read empty at once, while the objects get one tick to leave the hierarchy
    // before they are searched for by name.
    EXPECT_FALSE(h->HatObj || h->BodyObj || h->MeganeObj);
    Frame();
    EXPECT_EQ(body->FindDeep("Acc9"), nullptr);
    EXPECT_EQ(body->FindDeep("Acc26"), nullptr);
    h->SetHat(28 + 9);
    EXPECT_EQ(h->HatNo, 9);
    EXPECT_TRUE(h->HatObj);
}

TEST_F(PartsTest, HairFoldsByTheListAndTheWorldUsesTheBonelessPiecePlacedAlike) {
    PlayerModel* m = Player();
    eng::GameObject* body = m->Create(&m->gameObject(), 0, 0);
    PlayerBoneHead* h = Built(*this, body);
    ASSERT_NE(h, nullptr);
    // Lengthened after the first build so that folding runs over 40: 45 gives 5 and -1 gives 39.
    // The negative case needs care, since the C++ remainder of -1 by 40 is -1, not a valid index.
    h->HairList.assign(40, "HairA");
    h->NoBoneHairList.assign(40, "HairA_NoBone");
    h->SetHair(45, false);
    EXPECT_EQ(h->HairNo, 5);
    h->SetHair(-1, false);
    EXPECT_EQ(h->HairNo, 39);
    ASSERT_TRUE(h->HairObj);
    // In the world without hair physics: the bone-less piece with the spring piece's pose.
    EXPECT_EQ(h->HairObj->name(), "HairA_NoBone");
    // HairA's recorded pose; the piece's own would give 9, 9, 9 and a scale of 2.
    EXPECT_EQ(h->HairObj->transform().localPosition(), glm::vec3(0, 0.115f, 0.005f));
    EXPECT_EQ(h->HairObj->transform().localScale(), glm::vec3(1));
    h->SetHair(3, true);
    EXPECT_EQ(h->HairObj->name(), "HairA");
    // The creation screens show the spring piece whatever the option says.
    ASSERT_TRUE(engine->OpenSceneNow("creategirl"));
    // The earlier player and its hair belong to the scene just left, so a new one is made here.
    PlayerModel* p = Player();
    PlayerBoneHead* h2 = Built(*this, p->Create(&p->gameObject(), 0, 0));
    ASSERT_NE(h2, nullptr);
    h2->SetHair(2, false);
    EXPECT_EQ(h2->HairObj->name(), "HairA");
}

// A town without hair physics never builds a spring-bone piece, so its pose was never
// recorded: the bone-less twin then sits by its own pose (the twins are placed alike), never at
// the head bone's origin, where it would hang over the face.
TEST_F(PartsTest, BonelessHairKeepsItsPlaceWhenTheSpringTwinWasNeverBuilt) {
    PlayerModel* m = Player();
    PlayerBoneHead* h = Built(*this, m->Create(&m->gameObject(), 0, 0));
    ASSERT_NE(h, nullptr);
    // Altered after the first build, so that the SetHair below has to work without HairA's pose.
    // The bone-less entry loses its odd 9, 9, 9 because this time its own pose is the expected
    // answer.
    PartTemplates::poses.erase("HairA");
    PartTemplates::poses["HairA_NoBone"] = {{0, 0.115f, 0.005f}, {1, 0, 0, 0}, {1, 1, 1}};
    h->SetHair(1, false);
    ASSERT_TRUE(h->HairObj);
    EXPECT_EQ(h->HairObj->name(), "HairA_NoBone");
    EXPECT_EQ(h->HairObj->transform().localPosition(), glm::vec3(0, 0.115f, 0.005f));
}

TEST_F(PartsTest, HairColourGoesToASharedCopyAndBadNumbersAreRefused) {
    SaveData::HairColorNo_Female = 1;
    PlayerModel* a = Player();
    PlayerModel* b = Player();
    PlayerBoneHead* ha = Built(*this, a->Create(&a->gameObject(), 0, 0));
    // A different costume from the first player, but the same hair and colour, so sharing must
    // come from the look of the hair and not from the body.
    PlayerBoneHead* hb = Built(*this, b->Create(&b->gameObject(), 0, 1));
    ASSERT_TRUE(ha && hb && ha->HairObj && hb->HairObj);
    auto mat = [](PlayerBoneHead* h) { return *MeshMaterials(*h->HairObj)[0]; };
    EXPECT_EQ(mat(ha)->colour(), glm::vec4(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(mat(ha), mat(hb)) << "one copy for one look";
    EXPECT_NE(hair->colour(), mat(ha)->colour()) << "the template's material is untouched";
    // Colours do not fold the way hair and accessory numbers do: 14 is ignored, and both the
    // number and the material stay as they were.
    ha->SetMaterial(14);  // outside the palette of 2
    EXPECT_EQ(ha->ColorNo, 1);
    EXPECT_EQ(mat(ha)->colour(), glm::vec4(0.9f, 0.1f, 0.1f, 1));
    // Hiding switches the hair object off and keeps it, so HairObj can still be read afterwards.
    ha->DispSwitch(false);
    EXPECT_FALSE(ha->HairObj->activeSelf());
}

TEST_F(PartsTest, OutlineToggleLeavesTheFaceMaterial) {
    PlayerModel* m = Player();
    eng::GameObject* body = m->Create(&m->gameObject(), 0, 0);
    Frame();
    auto* f = body->FindDeep("Body")->GetComponent<FaceTextureChange>();
    f->SetOutLine(false);
    // The default of -1 tells a missing _Outline from one set to 0. Switching off takes skin and
    // clothes from 0.3 to 0, while the face in slot 1 keeps its 0.05.
    EXPECT_EQ(MatOf(*body, 0)->GetFloat("_Outline", -1), 0.0f);
    EXPECT_EQ(MatOf(*body, 2)->GetFloat("_Outline", -1), 0.0f);
    EXPECT_EQ(MatOf(*body, 1)->GetFloat("_Outline"), 0.05f);
    f->SetOutLine(true);
    EXPECT_EQ(MatOf(*body, 0)->GetFloat("_Outline", -1), 0.3f);
    EXPECT_EQ(MatOf(*body, 1)->GetFloat("_Outline"), 0.05f);
    EXPECT_FALSE(skin->GetFloat("_Outline") != 0.3f) << "the shared template material is untouched";
    m->SetFace(1);
    EXPECT_EQ(MatOf(*body, 1)->GetTexture("_MainTex"), faces[1]);
    m->SetFace(7);  // beyond the list: the face stays
    EXPECT_EQ(MatOf(*body, 1)->GetTexture("_MainTex"), faces[1]);
}

TEST_F(PartsTest, PlayerFaceAndPartsComeFromSaveDataOfTheBodysGender) {
    SaveData::FaceNo_Female = 1;
    SaveData::HatNo_Female = 9;
    // Differs from the female hat, and is a number that empties the slot, so reading the wrong
    // gender's field would show.
    SaveData::HatNo_Male = 8;
    PlayerModel* m = Player();
    eng::GameObject* body = m->Create(&m->gameObject(), 0, 2);
    PlayerBoneHead* h = Built(*this, body);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->HatNo, 9);
    EXPECT_EQ(MatOf(*body, 1)->GetTexture("_MainTex"), faces[1]);
    EXPECT_EQ(m->GetHeadTransform(), body->FindDeep("Head"));
    // A new costume replaces the body; the old one goes with its parts.
    eng::GameObject* next = m->SetCostume(&m->gameObject(), 0, 1);
    // The replaced body gets a tick to go before the scene is searched for it.
    Frame();
    EXPECT_EQ(m->model.get(), next);
    EXPECT_EQ(scene().FindAny("Body2"), nullptr);
    EXPECT_EQ(SaveData::CostumeNo_Female, 1);
}

TEST_F(PartsTest, NpcCostumeBeyondTheListShowsEntryOne) {
    auto* g = scene().CreateGameObject("Student3");
    auto* m = g->AddComponent<NpcModel>();
    m->ModelList = {"Npc0", "Npc1", "Npc2"};
    // With three entries, 2 is the last valid number and 3 the first beyond. Unlike hair, a bad
    // number does not fold: 99 would give 0 and -1 would give 2, but both show entry 1.
    for (auto [no, shown] : {std::pair{2, "Npc2"}, {3, "Npc1"}, {99, "Npc1"}, {-1, "Npc1"}}) {
        eng::GameObject* body = m->Create(g, no);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name(), shown) << no;
        EXPECT_EQ(body->transform().parent(), &g->transform());
    }
}

TEST_F(PartsTest, NpcPartsFromTheStyleNumbers) {
    for (int graphics : {1, 2}) {
        // Has to be set before the parts are created, as it decides which hair twin is built.
        SaveData::GraphicsNo = graphics;
        auto* g = scene().CreateGameObject("Student5");
        auto* m = g->AddComponent<NpcModel>();
        m->ModelList = {"Npc0", "Npc1"};
        eng::GameObject* body = m->Create(g, 0);
        auto* ps = body->GetComponent<NpcPartsScript>();
        // Read against the checks below: 1 fills MeganeObj, 8 leaves the hat slot empty, 24 is the
        // piece with cloth and 3 is the hair.
        ps->SetStyle(1, 8, 24, 3, 1);
        ps->Create(5, 0);
        // No tick is needed before this, unlike for a player, because Create has built the parts
        // by the time it returns.
        PlayerBoneHead* h = FindLive<PlayerBoneHead>(*body);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->HairNo, 3);
        EXPECT_TRUE(h->MeganeObj);
        EXPECT_FALSE(h->HatObj);
        ASSERT_TRUE(h->BodyObj);
        // The spring hair only at the highest setting, in the world.
        EXPECT_EQ(h->HairObj->name(), graphics == 2 ? "HairA" : "HairA_NoBone");
        // The cloth is looked for after a tick, so that below the highest setting its spring bones
        // and colliders have had time to go.
        Frame();
        std::vector<eng::anim::SpringBone*> chains;
        std::vector<eng::anim::SpringCollider*> shapes;
        h->BodyObj->GetComponentsInChildren(chains, true);
        h->BodyObj->GetComponentsInChildren(shapes, true);
        EXPECT_EQ(chains.empty(), graphics != 2) << graphics;
        EXPECT_EQ(shapes.empty(), graphics != 2) << graphics;
        auto* face = body->FindDeep("Body")->GetComponent<NpcFaceTexChange>();
        face->SetFace(1);
        EXPECT_EQ(MatOf(*body, 1)->GetTexture("_MainTex"), faces[1]);
    }
}

TEST_F(PartsTest, BlinkShowsTheSecondFaceForAboutFourDrawsInAHundred) {
    auto* g = scene().CreateGameObject("Blinker");
    g->AddComponent<eng::MeshRenderer>(nullptr, skin);
    scene()
        .CreateGameObject("Blinker#1", &g->transform())
        ->AddComponent<eng::MeshRenderer>(nullptr, face);
    auto* s = g->AddComponent<Swap_Tex>();
    s->Face1 = faces[0];
    s->Face2 = faces[1];
    // The count covers the whole process, so the check at the end uses the growth from here.
    const std::size_t materials = MaterialVariants::Count();
    int closed = 0, draws = 0;
    // 6000 ticks of 1/60 s are 100 seconds, so more than 500 draws means the face is drawn anew at
    // least every 0.2 seconds on average.
    for (int i = 0; i < 6000; ++i) {
        const float before = s->ctime;
        Frame();
        // ctime falling below its previous value marks a restart of the timer, which is when a
        // face is drawn. Counting on other ticks would measure how long a face is shown, not how
        // often it is picked.
        if (s->ctime < before) {
            ++draws;
            closed += MeshMaterials(*g)[1]->get()->GetTexture("_MainTex") == faces[1];
        }
    }
    ASSERT_GT(draws, 500);
    // The draws are random, so the share may lie between 2 and 6 in a hundred. The assertion on
    // the number of draws keeps the sample large enough, about 20 closed faces in 500, and rules
    // out a division by zero.
    EXPECT_NEAR(double(closed) / draws, 0.04, 0.02);
    // Hundreds of blinks make the open and the closed face once, not a material each.
    EXPECT_LE(MaterialVariants::Count() - materials, 2u);
}

TEST_F(PartsTest, PreviewWritesTheChoiceBeforeShowingIt) {
    ASSERT_TRUE(engine->OpenSceneNow("creategirl"));
    SaveData::CostumeNo_Female = 1;
    PlayerModel* m = Player();
    auto* pv = m->gameObject().AddComponent<ModelCustomize>();
    pv->m_PlayerModel = m;
    // The test never calls Create itself: the preview makes the body on this tick, from the saved
    // costume 1.
    Frame();
    ASSERT_TRUE(m->model);
    EXPECT_EQ(m->model->name(), "Body1");
    // A second tick lets the new body's own parts script run; the PlayerBoneHead looked up below
    // comes from it.
    Frame();
    pv->SetHair(44);
    // The save keeps the raw 44, while the piece shown is 44 folded over five hairs, which is 4.
    EXPECT_EQ(SaveData::HairNo_Female, 44);
    PlayerBoneHead* h = FindLive<PlayerBoneHead>(m->gameObject());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->HairNo, 4);
    pv->ChangeDress(2);
    EXPECT_EQ(SaveData::CostumeNo_Female, 2);
    // The new body is in place as soon as ChangeDress returns, with no tick in between.
    EXPECT_EQ(m->model->name(), "Body2");
}

}  // namespace
