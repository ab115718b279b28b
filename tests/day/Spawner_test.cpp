#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/day/KilledBody.h"
#include "src/day/PopulationLink.h"
#include "src/day/StudentMgr.h"
#include "src/scenes/WorldScene.h"

using namespace vornet;

namespace {

// The world scene with the real town, stepped at 60 frames a second.
struct World : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        eng::log::ResetForProcessStart();
        eng::Resources::SetRoot(std::string(VORNET_TEST_DATA) + "/../assets");
        Population().ResetForProcessStart();
        engine = std::make_unique<eng::Engine>();
        scenes::RegisterWorldScene(*engine);
    }
    void TearDown() override {
        engine.reset();
        Population().ResetForProcessStart();
        eng::Resources::ResetForProcessStart();
    }
    // A story game whose record the test shapes before the world opens.
    void Story(bool atHome) {
        Population().GameMode = 1;
        Population().InitRecord();
        Population().record.bStudentHomeFlag.fill(atHome);
    }
    void Open() { ASSERT_TRUE(engine->OpenSceneNow("world")); }
    void Run(float seconds) {
        for (int f = 0; f < int(seconds * 60.0f + 0.5f); ++f)
            engine->Tick(1.0f / 60.0f);
    }
    int Present() { return engine->CountWithTag("Enemy") + engine->CountWithTag("Sensei"); }
    eng::GameObject* Student(int i) {
        return engine->activeScene().Find("Student" + std::to_string(i));
    }
    StudentMgr& Spawner() {
        return *engine->activeScene().Find("StudentMgr")->GetComponent<StudentMgr>();
    }
};

void ExpectAt(eng::GameObject* g, glm::vec3 p, const std::string& what) {
    ASSERT_NE(g, nullptr) << what;
    glm::vec3 got = g->transform().position();
    EXPECT_NEAR(got.x, p.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, p.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, p.z, 1e-3f) << what;
}

}  // namespace

TEST_F(World, FreeModeBringsEveryoneInWithinAboutFiveSeconds) {
    Open();
    EXPECT_NE(engine->FindWithTag("Player"), nullptr);
    EXPECT_NE(engine->FindWithTag("MainCamera"), nullptr);
    for (const char* name : {"MakerMgr", "PositionMgr", "EffectMgr", "SoundMgr", "ObjectMgr",
                             "GameMgr", "PoliceMgr", "StudentMgr", "Canvas_UI", "CanvasScript"})
        EXPECT_NE(engine->Find(name), nullptr) << name;
    Run(4.0f);
    EXPECT_GT(Present(), 60);
    EXPECT_LT(Present(), 107);
    Run(1.6f);
    EXPECT_EQ(engine->CountWithTag("Enemy"), 101);
    EXPECT_EQ(engine->CountWithTag("Sensei"), 6);
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(Population().StudentCreateFlag[std::size_t(i)]) << i;
}

TEST_F(World, EveryFifthStudentStartsInTheMorningLines) {
    Open();
    Run(1.0f);
    const struct {
        int index;
        glm::vec3 at;
    } lines[] = {{0, {-47, 0.68f, 22}},
                 {5, {-52, 0.68f, 22}},
                 {10, {-47, 0.68f, 19.2f}},
                 {15, {-52, 0.68f, 19.2f}}};
    for (const auto& l : lines) {
        ExpectAt(Student(l.index), l.at, "student " + std::to_string(l.index));
        EXPECT_NEAR(Student(l.index)->transform().eulerAngles().y, 180.0f, 1e-2f);
    }
    // The others sit down at their own seats.
    auto* ai = Student(1)->GetComponent<GirlAI>();
    ExpectAt(Student(1), ai->SeatPos, "student 1");
    EXPECT_NE(ai->SeatPos, glm::vec3(0.0f));
}

TEST_F(World, StoryModeFromHomeBringsOneASecondFromTheAppearPoints) {
    Story(true);
    Open();
    Run(1.05f);
    EXPECT_EQ(Present(), 1);
    Run(2.0f);
    EXPECT_EQ(Present(), 3);
    auto* ai = Student(2)->GetComponent<GirlAI>();
    ASSERT_TRUE(ai->HomeObj);
    ExpectAt(Student(2), ai->HomeObj->transform().position(), "student 2 at home point");
    // Coming from home clears the home flag of the record; those not yet here keep theirs.
    EXPECT_FALSE(Population().record.bStudentHomeFlag[2]);
    EXPECT_TRUE(Population().record.bStudentHomeFlag[3]);
}

TEST_F(World, StoryModeAtSchoolUsesTheSavedPlaces) {
    Story(false);
    Population().record.StudentPos[3] = {-20.0f, 0.68f, 60.0f};
    Open();
    Run(0.5f);
    ExpectAt(Student(3), {-20.0f, 0.68f, 60.0f}, "student 3 at its saved place");
}

TEST_F(World, ThePassStartsAgainDuringHourSevenAndBringsBackWhoLeft) {
    Open();
    Run(6.0f);
    ASSERT_EQ(Present(), 107);
    engine->activeScene().Destroy(Student(3));  // went home
    Run(0.1f);
    EXPECT_FALSE(Population().StudentCreateFlag[3]);
    EXPECT_EQ(Student(3), nullptr);

    Population().hour = 7;
    Run(2.0f);
    EXPECT_EQ(Spawner().index, 0);  // nothing enters during the hour itself
    EXPECT_EQ(Student(3), nullptr);
    Population().hour = 8;
    Run(0.5f);
    EXPECT_NE(Student(3), nullptr);
    EXPECT_EQ(Present(), 107);  // the others were already here and are not doubled
}

TEST_F(World, KilledStudentsLieAsBodiesUnlessTheBodyWasDisposedOf) {
    Story(false);
    auto& rec = Population().record;
    rec.bKill[2] = true;  // killed, body still there
    rec.StudentPos[2] = {-30.0f, 0.68f, 40.0f};
    rec.bKill[4] = true;  // killed, body burned
    rec.bErasure[4] = true;
    rec.bKill[103] = true;  // a teacher's body
    Open();
    Run(6.0f);
    EXPECT_EQ(engine->CountWithTag("Enemy"), 99);
    EXPECT_EQ(engine->CountWithTag("Sensei"), 5);
    EXPECT_EQ(engine->CountWithTag("doll"), 2);
    eng::GameObject* body = engine->activeScene().Find("Shitai2");
    ExpectAt(body, {-30.0f, 0.68f, 40.0f}, "body of student 2");
    EXPECT_EQ(body->GetComponent<KilledBody>()->m_Index, 2);
    EXPECT_EQ(engine->activeScene().Find("Shitai4"), nullptr);
    EXPECT_NE(engine->activeScene().Find("Shitai103"), nullptr);

    // The body counts as present for the rest of the visit: a new pass leaves it alone.
    EXPECT_TRUE(Population().StudentCreateFlag[2]);
    Spawner().InitFlag();
    Run(6.0f);
    EXPECT_EQ(engine->CountWithTag("doll"), 2);
}

TEST_F(World, NothingEntersWhileThePoliceHaveFoundACrime) {
    Open();
    Population().policeDiscovered = true;
    Run(2.0f);
    EXPECT_EQ(Present(), 0);
    EXPECT_EQ(Spawner().index, 0);
}

TEST_F(World, CharactersWithAnUnknownGenderAreSkipped) {
    Open();
    Population().StudentDataList[1].GenderNo = 5;
    Run(6.0f);
    EXPECT_EQ(Student(1), nullptr);
    EXPECT_EQ(Present(), 106);
}
