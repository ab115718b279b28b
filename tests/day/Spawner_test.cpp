/*
 * Runs the full world scene on the real assets and checks who StudentMgr brings in, where they
 * stand and when. A test may shape the story record first; Open then builds the world and Run
 * steps it frame by frame while the spawner works through the characters by index.
 * VariableMgr::StudentCreateFlag tells the spawner who is already present, so a repeated pass adds
 * only those who left. Other tests follow bodies, saving, the chime and damaged character files
 * through the same world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/KilledBody.h"
#include "src/behaviour/SenseiAI.h"
#include "src/behaviour/Shitai.h"
#include "src/core/GameStores.h"
#include "src/core/Global.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/day/GameMgr.h"
#include "src/day/StudentMgr.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/WorldScene.h"
#include "src/world/FixedPositions.h"
#include "src/world/PositionMgr.h"

using namespace vornet;

namespace {

// The world scene with the real town, stepped at 60 frames a second.
struct World : ::testing::Test {
    // Held by pointer so that SetUp can create it after the statics are reset and TearDown can
    // destroy it before they are reset again.
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        vornet::ResetForProcessStart();
        eng::Resources::SetRoot(std::string(VORNET_TEST_DATA) + "/../assets");
        engine = std::make_unique<eng::Engine>();
        scenes::RegisterWorldScene(*engine);
    }
    void TearDown() override {
        // The engine goes first, so the world's objects are gone before the statics they work with
        // are cleared.
        engine.reset();
        vornet::ResetForProcessStart();
    }
    // A story game whose record the test shapes before the world opens.
    VornetSaveData& Story(bool atHome) {
        // Must be called before Open, because the world reads the record when it starts. Tests go
        // on using the returned reference after the world is open and saved.
        SaveData::GameMode = 1;
        SaveManager::Init();
        SaveManager::m_data->bStudentHomeFlag.fill(atHome);
        // The world resumes at the record's time; 08:00 is past the hour-7 restarts.
        SaveManager::m_data->DayHour = 8;
        return *SaveManager::m_data;
    }
    VornetSaveData& Record() { return *SaveManager::m_data; }
    TimeWeatherService& Clock() { return *VariableMgr::timeWeatherService; }
    // A day without errands: everyone stays where the spawner put them.
    void Open() {
        // The day's errands are switched off after the scene is built but before its first frame,
        // so no character has been sent anywhere yet.
        ASSERT_TRUE(engine->OpenSceneNow("world"));
        WorldSeams::In(engine->activeScene()).dayPhase = nullptr;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so that 1.05 s gives 63 frames even if the
        // float product falls just under 63.
        for (int f = 0; f < int(seconds * 60.0f + 0.5f); ++f)
            engine->Tick(1.0f / 60.0f);
    }
    // Students carry the tag "Enemy" and teachers "Sensei". Bodies are tagged "doll" and are not
    // counted here.
    int Present() { return engine->CountWithTag("Enemy") + engine->CountWithTag("Sensei"); }
    eng::GameObject* Student(int i) {
        return engine->activeScene().Find("Student" + std::to_string(i));
    }
    // Works only once the world is open; the lookup result is used without a null check.
    StudentMgr& Spawner() {
        return *engine->activeScene().Find("StudentMgr")->GetComponent<StudentMgr>();
    }
};

// On a null object the assertion leaves this helper only, and the calling test goes on.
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
    // Some but not all may be here after 4 s, which shows that they enter one after another. By
    // 5.6 s all 107 are present: 101 students and 6 teachers.
    EXPECT_GT(Present(), 60);
    EXPECT_LT(Present(), 107);
    Run(1.6f);
    EXPECT_EQ(engine->CountWithTag("Enemy"), 101);
    EXPECT_EQ(engine->CountWithTag("Sensei"), 6);
    for (int i = 0; i < Student::kCharacterCount; ++i)
        EXPECT_TRUE(VariableMgr::StudentCreateFlag[std::size_t(i)]) << i;
}

TEST_F(World, EveryFifthStudentStartsInTheMorningLines) {
    Open();
    Run(6.0f);
    // Places are filled two to a row. Index / 5 counts along the lines: an even count stands at x
    // -47, an odd one at -52, and every second one starts a row 2.8 further on. Student 15 has
    // count 3, so it stands at -52 in the second row.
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
    // The others sit down at their own seats: the classroom by class, the desk by register.
    auto* places = engine->activeScene().Find("PositionMgr")->GetComponent<PositionMgr>();
    // None of these indices is divisible by five, so none of them belongs to the morning lines.
    for (int i : {1, 17, 26, 98}) {
        const auto& data = *VariableMgr::StudentDataList[std::size_t(i)];
        auto* seat = places->SeatObjList[std::size_t(data.StudentNo)];
        auto* ai = Student(i)->GetComponent<GirlAI>();
        EXPECT_EQ(ai->SeatObj.get(), seat) << i;
        ExpectAt(Student(i), seat->transform().position(), "student " + std::to_string(i));
    }
}

TEST_F(World, StoryModeFromHomeBringsOneASecondFromTheAppearPoints) {
    Story(true);
    Open();
    // The extra 0.05 s puts the check just after the first arrival and not right on the second.
    // After 3.05 s students 0, 1 and 2 are here and student 3 is still at home.
    Run(1.05f);
    EXPECT_EQ(Present(), 1);
    Run(2.0f);
    EXPECT_EQ(Present(), 3);
    auto* ai = Student(2)->GetComponent<GirlAI>();
    ASSERT_TRUE(ai->HomeObj);
    ExpectAt(Student(2), ai->HomeObj->transform().position(), "student 2 at home point");
    // Coming from home clears the home flag of the record; those not yet here keep theirs.
    EXPECT_FALSE(Record().bStudentHomeFlag[2]);
    EXPECT_TRUE(Record().bStudentHomeFlag[3]);
}

TEST_F(World, StoryModeAtSchoolUsesTheSavedPlaces) {
    Story(false).StudentPos[3] = Vector3Sim(-20.0, 0.68, 60.0);
    Record().StudentPos[4] = Vector3Sim(NAN, 0.0, 0.0);  // broken: the start place instead
    Open();
    // Half a second is enough here, since those already at school do not wait a second each as
    // arrivals from home do.
    Run(0.5f);
    ExpectAt(Student(3), {-20.0f, 0.68f, 60.0f}, "student 3 at its saved place");
    ExpectAt(Student(4), Student(4)->GetComponent<GirlAI>()->SeatPos, "student 4 at its seat");
}

TEST_F(World, ThePassStartsAgainDuringHourSevenAndBringsBackWhoLeft) {
    Open();
    Run(6.0f);
    ASSERT_EQ(Present(), 107);
    engine->activeScene().Destroy(Student(3));  // went home
    // The flag is cleared while frames run, not by Destroy itself, so the world has to be stepped
    // before looking.
    Run(0.1f);
    EXPECT_FALSE(VariableMgr::StudentCreateFlag[3]);
    EXPECT_EQ(Student(3), nullptr);

    Clock().SetTime(7, 10);
    Run(2.0f);
    EXPECT_EQ(Spawner().index, 0);  // nothing enters during the hour itself
    EXPECT_EQ(Student(3), nullptr);
    Clock().SetTime(8, 0);
    // Student 3 comes early in the new pass, so half a second brings it back although a full pass
    // takes over four.
    Run(0.5f);
    EXPECT_NE(Student(3), nullptr);
    EXPECT_EQ(Present(), 107);  // the others were already here and are not doubled
}

TEST_F(World, KilledStudentsLieAsBodiesUnlessTheBodyWasDisposedOf) {
    auto& rec = Story(false);
    rec.bKill[2] = true;  // killed, body still there
    rec.StudentPos[2] = Vector3Sim(-30.0, 0.68, 40.0);
    rec.bKill[4] = true;  // killed, body burned
    rec.bErasure[4] = true;
    // Of the three killed, number 4 leaves no body, so two dolls remain. The living are 101 - 2 =
    // 99 students and 6 - 1 = 5 teachers.
    rec.bKill[103] = true;   // a teacher's body
    HumanAI::DeadCount = 7;  // left over from an earlier visit
    Open();
    Run(6.0f);
    EXPECT_EQ(HumanAI::DeadCount, 2) << "counted afresh from the world's start: the two bodies";
    EXPECT_EQ(engine->CountWithTag("Enemy"), 99);
    EXPECT_EQ(engine->CountWithTag("Sensei"), 5);
    EXPECT_EQ(engine->CountWithTag("doll"), 2);
    eng::GameObject* body = engine->activeScene().Find("Shitai2");
    ExpectAt(body, {-30.0f, 0.68f, 40.0f}, "body of student 2");
    EXPECT_EQ(body->GetComponent<KilledBody>()->m_Index, 2);
    eng::GameObject* look = body->FindDeep("LookShitai");
    ASSERT_NE(look, nullptr) << "what witnesses see of the body";
    EXPECT_EQ(look->tag(), "LookShitai");
    EXPECT_EQ(look->layer(), VariableMgr::kLayerBodies);
    EXPECT_EQ(look->GetComponent<Shitai>()->GetNo(), 2);
    EXPECT_EQ(engine->activeScene().Find("Shitai4"), nullptr);
    EXPECT_NE(engine->activeScene().Find("Shitai103"), nullptr);

    // The body counts as present for the rest of the visit: a new pass leaves it alone.
    EXPECT_TRUE(VariableMgr::StudentCreateFlag[2]);
    // InitFlag starts the pass again. Had the flag of student 2 been cleared, this pass would lay
    // down a second body.
    Spawner().InitFlag();
    Run(6.0f);
    EXPECT_EQ(engine->CountWithTag("doll"), 2);
}

TEST_F(World, ABodyKeepsItsRotationThroughSavesAndLoads) {
    // Saves go to a database in memory, so the test leaves no stored game behind.
    GameStores::db = eng::store::Database::OpenInMemory();
    auto& rec = Story(false);
    rec.bKill[2] = true;
    rec.StudentPos[2] = Vector3Sim(-30.0, 0.68, 40.0);
    const QuaternionSim saved(0, 0.7071068, 0, 0.7071068);  // a quarter turn about the vertical
    rec.StudentRot[2] = saved;
    // Each save is what the next world starts from. If the tilt that lays the figure down leaked
    // into the saved rotation, it would be applied again in every cycle.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        Open();
        Run(0.5f);
        eng::GameObject* body = engine->activeScene().Find("Shitai2");
        ASSERT_NE(body, nullptr);
        // Drawn lying down: the figure's long axis is level with the ground.
        const eng::Transform* figure = body->transform().Find("Figure");
        ASSERT_NE(figure, nullptr);
        EXPECT_NEAR(figure->up().y, 0.0f, 1e-4f);
        ASSERT_TRUE(VariableMgr::Save());
        const QuaternionSim& q = *Record().StudentRot[2];
        // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
        // as q and -q turn alike; hence the absolute value.
        EXPECT_NEAR(std::abs(q.x * saved.x + q.y * saved.y + q.z * saved.z + q.w * saved.w), 1.0,
                    1e-4)
            << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST_F(World, TheChimeIsHeardAtThePlayersStartAndAcrossTheGatheringGround) {
    // Added before the world opens. The null backend lets the sound code run without an audio
    // device.
    engine->AddSystem<eng::AudioSystem>(*engine, std::make_unique<eng::NullAudioBackend>());
    Open();
    Run(0.1f);
    auto* mgr = engine->activeScene().Find("GameMgr")->GetComponent<GameMgr>();
    ASSERT_TRUE(mgr->ChaimuPos);
    EXPECT_EQ(mgr->ChaimuPos->name(), "ChaimuPos") << "the level's speaker, not a fallback";
    mgr->SetChaimu(GameMgr::State::Attendance, true);
    eng::AudioSource* chime = nullptr;
    // The chime's source is recognised by the name of its clip, as the test has no direct handle
    // to it.
    for (auto& g : engine->activeScene().objects())
        if (auto* src = g->GetComponent<eng::AudioSource>();
            src && src->clip() && src->clip()->name() == "chaimu")
            chime = src;
    ASSERT_NE(chime, nullptr);
    // Takes position and distances from the live source, so the gain below follows from the
    // world's own settings and not from numbers repeated here.
    eng::VoiceParams voice;
    voice.spatial = true;
    voice.position = chime->transform().position();
    voice.minDistance = chime->minDistance;
    voice.maxDistance = chime->maxDistance;
    const struct {
        const char* where;
        glm::vec3 at;
    } listeners[] = {{"the player's start", world::kPlayerStart},
                     {"the gathering ground's middle", {-50, 1.6f, 6}},
                     {"its far corner", {-64, 1.6f, -14}},
                     {"its podium", {-49, 1.9f, -12.5f}}};
    for (const auto& l : listeners) {
        eng::ListenerState ear;
        ear.position = l.at;
        const auto g = eng::Mixer::VoiceGain(voice, ear);
        EXPECT_GT(g.left + g.right, 0.3f) << l.where;  // a clear chime, not a whisper
    }
}

TEST_F(World, NothingEntersWhileThePoliceHaveFoundACrime) {
    Open();
    // The flag belongs to the open scene, so it is set after Open and before the first frame. Two
    // seconds would otherwise bring in many characters.
    WorldSeams::In(engine->activeScene()).policeDiscovered = true;
    Run(2.0f);
    EXPECT_EQ(Present(), 0);
    EXPECT_EQ(Spawner().index, 0);
}

// A copy of the assets whose character files 1 and 3 are damaged: every other entry is a
// link to the real one, so the world loads as usual.
struct DamagedData {
    // The process id in the name keeps test runs at the same time from sharing a folder. The
    // destructor removes it again.
    std::filesystem::path root;
    DamagedData() {
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(VORNET_TEST_DATA) / ".." / "assets";
        root = fs::temp_directory_path() / ("vornet-damaged-data-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "DATA");
        // Link targets are made absolute because a relative target would be resolved from the
        // link's own folder. DATA is a real folder with one link per file, so single files in it
        // can be replaced.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "DATA")
                fs::create_directory_symlink(fs::absolute(e.path()), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(assets / "DATA"))
            fs::create_symlink(fs::absolute(e.path()), root / "DATA" / e.path().filename());
        Damage(1, "GenderNo", 5);
        Damage(3, "ClubNo", 14);
    }
    void Damage(int index, const char* key, int value) {
        namespace fs = std::filesystem;
        const std::string name = "StudentData " + std::to_string(index) + ".json";
        std::ifstream in(fs::path(VORNET_TEST_DATA) / ".." / "assets" / "DATA" / name);
        auto j = nlohmann::ordered_json::parse(in);
        j[key] = value;
        // The link must go before the new file is written; writing through it would change the
        // real asset.
        fs::remove(root / "DATA" / name);
        std::ofstream(root / "DATA" / name) << j.dump(2);
    }
    // remove_all deletes the links themselves and does not follow them into the real assets.
    ~DamagedData() { std::filesystem::remove_all(root); }
};

TEST_F(World, DamagedCharacterFilesSkipTheUnknownGenderAndLeaveTheUnknownClubEmpty) {
    DamagedData data;
    // Replaces the root chosen in SetUp and must come before Open, which loads the character
    // files.
    eng::Resources::SetRoot(data.root);
    const auto mark = eng::log::LastSeq();
    Open();
    Run(6.0f);
    EXPECT_EQ(Student(1), nullptr);
    EXPECT_TRUE(eng::log::ContainsSince(mark, "character 1 has GenderNo 5; not brought in"));
    EXPECT_EQ(engine->CountWithTag("Sensei"), 6) << "not a seventh teacher";
    // Only character 1 is left out of the 107. Character 3 enters with its unknown club number
    // kept and no club place.
    EXPECT_EQ(Present(), 106);
    ASSERT_NE(Student(3), nullptr);
    auto* ai = Student(3)->GetComponent<GirlAI>();
    EXPECT_EQ(ai->ClubNo, 14);
    EXPECT_EQ(ai->ClubObj.get(), nullptr) << "no club place for an unknown club";
}

TEST_F(World, SavingAndClubTimeReachTheCharactersThroughTheRegistry) {
    GameStores::db = eng::store::Database::OpenInMemory();
    auto& rec = Story(false);
    rec.bKill[2] = true;
    rec.StudentPos[2] = Vector3Sim(-30.0, 0.68, 40.0);
    Open();
    Run(6.0f);
    // Moved away from where the spawner put them, so the record can match only if Save reads the
    // live objects, the body included.
    Student(3)->transform().SetPosition({-25.0f, 0.68f, 50.0f});
    Student(3)->GetComponent<GirlAI>()->ShockFlag = true;
    engine->activeScene().Find("Shitai2")->transform().SetPosition({-31.0f, 0.68f, 41.0f});
    ASSERT_TRUE(VariableMgr::Save());
    EXPECT_EQ(rec.StudentPos[3]->ToVector3(), glm::vec3(-25.0f, 0.68f, 50.0f));
    EXPECT_EQ(rec.StudentPos[2]->ToVector3(), glm::vec3(-31.0f, 0.68f, 41.0f));  // the body
    EXPECT_EQ(rec.StudentWeapon[3], 1);
    EXPECT_EQ(rec.DayHour, 8);

    // No frame runs after this call, so the checks below see what it does at once: the shock is
    // cleared, the student stands at its club and the spawner is back at index 0.
    Common::Global::SetClubTime(*engine);
    auto* ai = Student(3)->GetComponent<GirlAI>();
    EXPECT_FALSE(ai->ShockFlag);
    ExpectAt(Student(3), ai->ClubObj->transform().position(), "student 3 at its club");
    EXPECT_EQ(Spawner().index, 0);
}
