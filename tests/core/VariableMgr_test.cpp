/*
 * Tests the link between the save record and a running world. A small scene is registered with the
 * named objects that VariableMgr looks up; opening it and running one frame connects VariableMgr's
 * statics and, in story mode, applies SaveManager::m_data to the player. In the other direction,
 * VariableMgr::Save copies the player, clock and students into the record and stores it. The
 * record therefore has to be prepared after SaveManager::Init and before the scene opens. The last
 * tests cover the Global helpers, which act through hooks installed on the scene, and the log
 * lines for objects that lack their component.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Math.h"
#include "src/core/Global.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "tests/core/CoreFixture.h"

using namespace vornet;

namespace {

// Stands in for a student's behaviour component in these tests.
struct FakeStudent : eng::Component {
    // resets counts how often the resetStudent hook reached this student; index and weapon are
    // what readStudent hands to a save.
    int index = 0, weapon = 0, resets = 0;
};

// Registers "testworld" in SetUp but leaves opening it to OpenWorld, so each test can first shape
// the statics and the record that the world reads when it starts.
class World : public CoreTest {
  protected:
    // Constructed with the fixture, before SetUp runs, and destroyed after TearDown, so it still
    // exists while CoreTest cleans up.
    eng::Engine engine;

    void SetUp() override {
        CoreTest::SetUp();
        engine.scenes().Register("testworld", [](eng::Scene& s) {
            VariableMgr::CreateIn(s);
            // Saving reads students through this hook, which lets the fake component take the
            // place of a real one. An empty result means that the object is not a student.
            WorldSeams::In(s).readStudent =
                [](eng::GameObject& g) -> std::optional<WorldSeams::StudentSave> {
                auto* f = g.GetComponent<FakeStudent>();
                if (!f) return std::nullopt;
                return WorldSeams::StudentSave{f->index, f->weapon};
            };
            auto* player = s.CreateGameObject("Player");
            player->SetTag("Player");
            s.CreateGameObject(TimeWeatherService::kObjectName)->AddComponent<TimeWeatherService>();
            s.CreateGameObject("MakerMgr")->AddComponent<MakerMgr>();
            s.CreateGameObject("ObjectMgr")->AddComponent<ObjectMgr>();
            // These need only their names to be found. BgmManager is not in the list, and the
            // sound test relies on that before creating it.
            for (const char* n : {"PositionMgr", "EffectMgr", "SoundMgr", "GameMgr", "PoliceMgr",
                                  "StudentMgr", "Canvas_UI", "CanvasScript"})
                s.CreateGameObject(n);
            for (int i : {3, 40, 200}) {  // 200: a broken index that must not be stored
                auto* g = s.CreateGameObject("student" + std::to_string(i));
                g->SetTag("Enemy");
                auto* f = g->AddComponent<FakeStudent>();
                f->index = i;
                f->weapon = 4;
                // The place is derived from the index, so student 40 stands at (40, 0, 1) and a
                // value saved under the wrong index shows up.
                g->transform().SetPosition({float(i), 0, 1});
            }
        });
    }
    void TearDown() override { CoreTest::TearDown(); }
    // The frame after opening lets the components start, and it already counts 1/60 s of play
    // time. The assertion leaves only this helper on failure, not the calling test.
    void OpenWorld() {
        ASSERT_TRUE(engine.OpenSceneNow("testworld"));
        engine.Tick(1.0f / 60);
    }
    eng::GameObject& Player() { return *engine.Find("Player"); }
};

}  // namespace

TEST_F(World, StoryStartFindsTheWorldAndRestoresThePlayer) {
    SaveData::GameMode = 1;
    SaveManager::Init();
    SaveManager::m_data->Position = Vector3Sim(5, 6, 7);
    SaveManager::m_data->WeaponNo = 3;
    SaveManager::m_data->PlayTime = 42;
    OpenWorld();
    EXPECT_EQ(VariableMgr::PlayerObj.get(), &Player());
    EXPECT_TRUE(VariableMgr::makerMgr);
    EXPECT_TRUE(VariableMgr::objectMgr);
    EXPECT_TRUE(VariableMgr::timeWeatherService);
    EXPECT_EQ(VariableMgr::gameMgr->name(), "GameMgr");
    EXPECT_FALSE(VariableMgr::bgmMgr);
    // Each mask is one bit of its own (15, 26 or 27) joined with the shared bits 19, 17 and 13.
    EXPECT_EQ(VariableMgr::LayerMaskEnemy, (1 << 15) | (1 << 19) | (1 << 17) | (1 << 13));
    EXPECT_EQ(VariableMgr::LayerMaskPlayer, (1 << 26) | (1 << 19) | (1 << 17) | (1 << 13));
    EXPECT_EQ(VariableMgr::LayerMaskShitai, (1 << 27) | (1 << 19) | (1 << 17) | (1 << 13));
    // The list has 128 entries but there are 107 characters, numbered 0 to 106; the entries from
    // 107 on must stay empty.
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(VariableMgr::StudentDataList[i].has_value(), i < 107) << i;
    EXPECT_EQ(Player().transform().position(), glm::vec3(5, 6, 7));
    // (0, 180, 0, 0) is a half turn about the vertical axis.
    EXPECT_NEAR(Player().transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(SaveData::WeponNo, 3);
    EXPECT_EQ(VariableMgr::PlayTime, 42);
}

TEST_F(World, BrokenPlayerPlaceInTheRecordIsNotUsed) {
    // 1e300 and -1e39 are finite doubles that overflow a float, whose limit is about 3.4e38. 20000
    // fits a float but lies outside the 10000 that is checked below.
    const Vector3Sim broken[] = {{1e300, 0, 0}, {0, -1e39, 0}, {0, 0, 20000}};
    for (const Vector3Sim& p : broken) {
        SaveData::GameMode = 1;
        SaveManager::Init();
        SaveManager::m_data->Position = p;
        // A quaternion of length zero cannot be normalised: dividing by its length would give NaN.
        SaveManager::m_data->Rotation = QuaternionSim(0, 0, 0, 0);
        const auto mark = eng::log::LastSeq();
        OpenWorld();
        const eng::Transform& t = Player().transform();
        EXPECT_TRUE(eng::math::IsFinite(t.position())) << p.x << " " << p.y << " " << p.z;
        EXPECT_LT(glm::length(t.position()), 10000.0f);
        EXPECT_TRUE(eng::math::IsFinite(t.rotation()));
        EXPECT_TRUE(eng::log::ContainsSince(mark, "the player's place is broken"));
    }
}

TEST_F(World, Student26TakesTheOtherGenderWithTheRecordsLooks) {
    // In every row the player's gender and the record's disagree, so the result shows which of the
    // two was used. Gender 1 goes with the male name and hair, gender 0 with the female name and
    // hat.
    struct Case {
        int mode, genderNo;
        bool recordFemale;
        int wantGender;
        const char* wantName;
    } cases[] = {
        {0, 0, false, 1, "Yamamoto"},  // free mode: the player's gender decides
        {0, 1, true, 0, "Yamada"},
        {1, 1, true, 1, "Yamamoto"},  // story mode: the record decides
        {1, 0, false, 0, "Yamada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " gender " << c.genderNo);
        SaveData::GameMode = c.mode;
        SaveData::GenderNo = c.genderNo;
        SaveData::HairNo_Male = 6;
        SaveData::HatNo_Female = 12;
        SaveManager::Init();
        SaveManager::m_data->bFemale = c.recordFemale;
        OpenWorld();
        const auto& s = *VariableMgr::StudentDataList[26];
        EXPECT_EQ(s.GenderNo, c.wantGender);
        EXPECT_EQ(s.Name, c.wantName);
        if (c.wantGender == 1)
            EXPECT_EQ(s.HairNo, 6);
        else
            EXPECT_EQ(s.hatno, 12);
        EXPECT_EQ(VariableMgr::StudentDataList[25]->StudentNo, 25);  // others untouched
    }
}

TEST_F(World, FreeModeStartsFreshAndStoresNothing) {
    SaveManager::Init();
    // A marker value: finding 10000 after the world opens shows that free mode built a new record
    // over this one.
    SaveManager::m_data->Money = 5;
    OpenWorld();
    EXPECT_EQ(SaveManager::m_data->Money, 10000);
    EXPECT_EQ(Player().transform().position(), glm::vec3(-42, 1.4f, 46));
    EXPECT_FALSE(VariableMgr::Save());
    for (int slot = 0; slot < SaveManager::kSlots; ++slot)
        EXPECT_FALSE(SaveManager::IsGameFile(slot));
}

TEST_F(World, SaveWritesTheWorldAndCountsEachMinuteOnce) {
    SaveData::GameMode = 1;
    SaveManager::Init();
    SaveManager::m_data->PlayTime = 10;
    SaveManager::m_data->FileNo = 4;
    OpenWorld();
    // Thirty frames of 0.1 s are 3 s, on top of the 1/60 s frame that OpenWorld already ran.
    for (int i = 0; i < 30; ++i)
        engine.Tick(0.1f);
    EXPECT_NEAR(VariableMgr::timecount, 3.0f + 1.0f / 60, 1e-3f);

    Player().transform().SetPosition({1, 2, 3});
    VariableMgr::timeWeatherService->SetTime(13, 45);
    SaveData::HairNo_Female = 9;
    SaveData::WeponNo = 2;
    // Only whole minutes not yet counted are added to PlayTime. 59 s add none, so 10 stays. 125 s
    // hold two, giving 12. 185 s hold three, of which two are already counted, giving 13; adding
    // all three again would give 15.
    VariableMgr::timecount = 59;
    ASSERT_TRUE(VariableMgr::Save());
    EXPECT_EQ(SaveManager::m_data->PlayTime, 10);
    VariableMgr::timecount = 125;
    ASSERT_TRUE(VariableMgr::Save());
    EXPECT_EQ(SaveManager::m_data->PlayTime, 12);
    VariableMgr::timecount = 185;  // one more minute since the last save
    ASSERT_TRUE(VariableMgr::Save());
    EXPECT_EQ(SaveManager::m_data->PlayTime, 13);

    // What reached slot 4 is the world as it was.
    SaveManager::Init();
    // Init has just replaced the record in memory, so what is checked from here on can only come
    // from the stored slot.
    ASSERT_TRUE(SaveManager::Load(4));
    const VornetSaveData& r = *SaveManager::m_data;
    EXPECT_EQ(r.PlayTime, 13);
    EXPECT_EQ(r.Position, Vector3Sim(1, 2, 3));
    EXPECT_EQ(r.DayHour, 13);
    EXPECT_EQ(r.DayMinute, 45);
    EXPECT_EQ(r.Female_HairNo, 9);
    EXPECT_EQ(r.WeaponNo, 2);
    EXPECT_EQ(r.StudentPos[40], Vector3Sim(40, 0, 1));
    EXPECT_EQ(r.StudentWeapon[40], 4);
    // No student has index 41, so the entry keeps the value that Init gave it.
    EXPECT_EQ(r.StudentWeapon[41], 1);
    EXPECT_FALSE(SaveManager::IsGameFile(0));
}

TEST_F(World, PlayTimeKeepsGrowingInALongVisit) {
    SaveData::GameMode = 1;
    SaveManager::Init();
    OpenWorld();
    // About 146 hours in: a float counter no longer grows by a 1/60 s frame here.
    VariableMgr::timecount = 524288.0;
    // At 524288, which is 2 to the 19th, neighbouring floats are 0.0625 apart, so adding 0.0167
    // rounds back to the same number. In a double the 120 frames add their full 2 s, and 524290 /
    // 60 gives 8738 whole minutes.
    for (int i = 0; i < 120; ++i)
        engine.Tick(1.0f / 60);
    EXPECT_NEAR(VariableMgr::timecount, 524290.0, 1e-6);
    ASSERT_TRUE(VariableMgr::Save());
    EXPECT_EQ(SaveManager::m_data->PlayTime, 524290 / 60);
}

TEST_F(World, GlobalCallsReachInstalledHooksAndAreSafeWithout) {
    SaveData::GameMode = 1;
    SaveManager::Init();
    OpenWorld();
    // Nothing installed, no BgmManager: every call is a no-op.
    Common::Global::PlaySe(engine, 1);
    Common::Global::ResetStudentFlag(engine);
    Common::Global::SetClubTime(engine);
    // 0.624 of a day is 14.976 hours, which the clock shows as 14:58.
    EXPECT_NEAR(VariableMgr::timeWeatherService->dayFraction(), 0.624f, 1e-6f);
    EXPECT_EQ(VariableMgr::timeWeatherService->hour(), 14);

    // The hooks below capture these locals by reference, so this world must not call them after
    // the test body ends.
    int played = -1, spawner = 0, fades = 0, toClub = 0;
    WorldSeams& seams = WorldSeams::In(engine.activeScene());
    seams.playSe = [&](eng::GameObject&, int no) { played = no; };
    seams.restartSpawner = [&](eng::GameObject& g) { spawner += g.name() == "StudentMgr"; };
    seams.restartFadein = [&](eng::GameObject&) { ++fades; };
    seams.resetStudent = [&](eng::GameObject& g) { g.GetComponent<FakeStudent>()->resets++; };
    seams.sendStudentToClub = [&](eng::GameObject&) { ++toClub; };
    Common::Global::PlaySe(engine, 2);
    EXPECT_EQ(played, -1) << "no BgmManager in this world";
    engine.activeScene().CreateGameObject("BgmManager");
    Common::Global::PlaySe(engine, 2);
    EXPECT_EQ(played, 2);
    Common::Global::ResetStudentFlag(engine);
    Common::Global::SetClubTime(engine);
    // Totals over both calls: the spawner restarts twice, the fade once, and all three students go
    // to their clubs, the one with index 200 included.
    EXPECT_EQ(spawner, 2);
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(toClub, 3);
    EXPECT_EQ(engine.Find("student3")->GetComponent<FakeStudent>()->resets, 1);
}

TEST(GlobalWrapAngle, WrapsIntoHalfTurns) {
    // Both ends of the range stay as they are, so 180 and -180 are not merged. For 1e10 the
    // remainder after whole turns is 280, which wraps to -80. Taking off 360 in a loop would never
    // end there, because neighbouring floats are 1024 apart and the subtraction rounds away.
    const std::pair<float, float> cases[] = {{0, 0},       {180, 180},   {-180, -180},
                                             {190, -170},  {-190, 170},  {720, 0},
                                             {-540, -180}, {1e10f, -80}, {-1e10f, 80}};
    for (auto [in, out] : cases)
        EXPECT_FLOAT_EQ(Common::Global::WrapAngle(in), out) << in;
}

TEST_F(CoreTest, AnObjectWithoutItsComponentIsReportedWithTheComponentsName) {
    eng::Engine engine;
    engine.scenes().Register("bare", [](eng::Scene& s) {
        VariableMgr::CreateIn(s);
        s.CreateGameObject(TimeWeatherService::kObjectName);  // without its clock component
        s.CreateGameObject("MakerMgr");
    });
    // Taken before the scene opens, so messages count whether they come from opening it or from
    // its first frame.
    const auto mark = eng::log::LastSeq();
    ASSERT_TRUE(engine.OpenSceneNow("bare"));
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(eng::log::ContainsSince(mark, "\"TimeWeather\" has no TimeWeatherService"));
    EXPECT_TRUE(eng::log::ContainsSince(mark, "\"MakerMgr\" has no MakerMgr"));
}
