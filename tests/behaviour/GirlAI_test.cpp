// A student living its day on the flat test floor: the seat, the eating place, the morning
// spot, the club place and the appear point are places on the floor, and the day's phase is
// whatever the test sets.
#include "src/behaviour/GirlAI.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/render/MeshRenderer.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/DaySeam.h"
#include "src/core/SaveManager.h"
#include "src/world/LevelParts.h"
#include "src/world/PositionMgr.h"
#include "tests/behaviour/MoveFixture.h"

using namespace vornet;
using P = DaySeam::Phase;

namespace {

class StudentTest : public MoveTest {
  protected:
    P phase = P::Defalut;
    PositionMgr* places = nullptr;
    glm::vec3 seat{4, 0, 4}, eat{-6, 0, 4}, morning{0, 0, -8}, club{8, 0, -4}, home{-10, 0, -10};

    void SetUp() override {
        MoveTest::SetUp();
        SaveManager::m_data.emplace();
        WorldSeams::In(scene).dayPhase = [this] { return int(phase); };
        eng::GameObject* pm = scene.CreateGameObject("PositionMgr");
        places = pm->AddComponent<PositionMgr>();
        places->SeatObjList = {Place(seat, 90)};
        places->EatObjList = {Place(eat)};
        places->MorningPosClass1List = {Place(morning)};
        places->SoccerClubPositionList = {Place(club)};
        places->AppearObjList = {Place(home)};
        VariableMgr::posmgr = pm;
        // The chair of seat 0, as the level spawns it.
        auto* chair = Place(seat)->AddComponent<world::SpawnPoint>();
        chair->kind = "chair";
        chair->extra["seat"] = 0;
        player->transform().SetPosition({25, 0, 25});  // out of everyone's way
    }
    // Student 0 of class 0 in the soccer club (ClubNo 1), standing at `at`.
    GirlAI* Student(glm::vec3 at, int attendNo = 3, int clubNo = 1) {
        Student::StudentData d;
        d.ClassNo = 0;
        d.AttendNo = attendNo;
        d.ClubNo = clubNo;
        VariableMgr::StudentDataList[0] = d;
        AIEngine* engineOf = Character(at, "Student0");
        auto* girl = engineOf->gameObject().AddComponent<GirlAI>();
        EXPECT_TRUE(girl->Create(0, 1, 0));
        return girl;
    }
    static float Speed(const GirlAI* g) { return Fields(*g->aiEngine).value("Speed", -1.0f); }
};

TEST_F(StudentTest, TheDayTakesHerToClassLunchAndHomeWithHerBag) {
    GirlAI* g = Student({0, 0, 0});
    eng::Handle<eng::GameObject> self = &g->gameObject();
    phase = P::Lesson1;
    Run(10.0f);
    EXPECT_EQ(g->state, StateType::GotoClass);
    EXPECT_LT(glm::distance(g->transform().position(), seat), 0.01f) << "sits on her seat";
    EXPECT_TRUE(g->IsBagDisp()) << "the bag went onto the chair";
    EXPECT_EQ(g->GetWeaponNo(), 0);

    phase = P::Lunch;
    Run(1.0f);
    EXPECT_EQ(g->state, StateType::Eat);
    EXPECT_EQ(g->Place(), places->EatObjList[0]);
    EXPECT_FLOAT_EQ(Speed(g), 4.0f) << "students hurry to lunch";
    Run(6.0f);
    EXPECT_LT(glm::distance(g->transform().position(), eat), 0.01f);

    // With the bag on the chair she fetches it first, then walks home and leaves.
    phase = P::ReturnHome;
    Run(1.0f);
    EXPECT_EQ(g->state, StateType::HomeRoom);
    Run(12.0f);
    ASSERT_TRUE(self);
    EXPECT_EQ(g->state, StateType::GoHome);
    EXPECT_EQ(g->GetWeaponNo(), 1) << "the bag is back on her shoulder";
    Run(20.0f);
    EXPECT_FALSE(self) << "home: the student left the world";
    EXPECT_TRUE(SaveManager::m_data->bStudentHomeFlag[0]);
    EXPECT_FALSE(VariableMgr::StudentCreateFlag[0]) << "the spawner may bring her back";
}

TEST_F(StudentTest, BreaksSendTheFirstSixToTheMorningSpotAndTheRestToClass) {
    struct Case {
        int attendNo;
        StateType state;
        glm::vec3 place;
    };
    for (const Case& c :
         {Case{3, StateType::Morning, morning}, Case{6, StateType::GotoClass, seat}}) {
        GirlAI* g = Student({0, 0, 0}, c.attendNo);
        phase = P::Break1;
        Run(0.1f);
        EXPECT_EQ(g->state, c.state) << "AttendNo " << c.attendNo;
        ASSERT_TRUE(g->Place());
        EXPECT_EQ(g->Place()->transform().position(), c.place);
        scene.Destroy(&g->gameObject());
        Run(kDt);
    }
}

TEST_F(StudentTest, BusyStatesRefuseEveryErrand) {
    using Start = bool (GirlAI::*)();
    const Start busy[] = {&GirlAI::State_Talk,       &GirlAI::State_ToOhayou,
                          &GirlAI::State_FollowMe,   &GirlAI::State_Stop,
                          &GirlAI::State_ByeBye,     &GirlAI::State_CameraPose,
                          &GirlAI::State_GotGift,    &GirlAI::State_ClubSoccer,
                          &GirlAI::State_LockPlayer, &GirlAI::State_Phone};
    const Start errands[] = {&GirlAI::State_ToClassRoom, &GirlAI::State_ToEat,
                             &GirlAI::State_ToHome, &GirlAI::State_ToHomeRoom,
                             &GirlAI::State_ToMorning};
    GirlAI* g = Student({0, 0, 0});
    for (Start enter : busy) {
        g->InitFlag();
        ASSERT_TRUE((g->*enter)());
        const StateType was = g->state;
        EXPECT_FALSE((g->*enter)()) << EnumName(was) << " twice";
        for (Start errand : errands)
            EXPECT_FALSE((g->*errand)()) << "from " << EnumName(was);
        EXPECT_FALSE(g->State_ToClub(false)) << "from " << EnumName(was);
        EXPECT_EQ(g->state, was);
    }
    // A student told to stop stays stopped through the day's phases. (A fresh one: the
    // greetings above left their ends pending, and those die with their student.)
    scene.Destroy(&g->gameObject());
    Run(kDt);
    g = Student({0, 0, 0});
    g->State_Stop();
    for (P p : {P::Lesson1, P::Lunch, P::Club, P::ReturnHome}) {
        phase = p;
        Run(2.0f);
        EXPECT_EQ(g->state, StateType::Stop);
    }
}

TEST_F(StudentTest, APendingGreetingEndIsNotCancelledByTheNextState) {
    GirlAI* g = Student({0, 0, 0});
    ASSERT_TRUE(g->State_ToOhayou());
    Run(2.0f);
    ASSERT_TRUE(g->State_FollowMe());
    Run(1.9f);
    EXPECT_EQ(g->state, StateType::FollowMe);
    Run(0.2f);
    EXPECT_EQ(g->state, StateType::Normal) << "the greeting's end ran 4 s after it began";

    // The end leaves an alarmed student alone.
    g->State_ByeBye();
    g->ShockFlag = true;
    Run(5.5f);
    EXPECT_EQ(g->state, StateType::ByeBye);
}

TEST_F(StudentTest, AlarmStatesStandStillThroughTheDay) {
    GirlAI* g = Student({0, 0, 0});
    phase = P::Lesson1;
    for (bool (GirlAI::*alarm)() : {&GirlAI::State_Shock, &GirlAI::State_ReportSensei,
                                    &GirlAI::State_MoveShitai, &GirlAI::State_Fight}) {
        WarpCharacter(g->gameObject(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE((g->*alarm)());
        const StateType was = g->state;
        const glm::vec3 at = g->transform().position();
        Run(3.0f);
        EXPECT_EQ(g->state, was);
        EXPECT_LT(glm::distance(g->transform().position(), at), 0.01f) << EnumName(was);
        g->InitFlag();
    }
}

TEST_F(StudentTest, WarpsWithoutAPlaceLeaveTheStudentWhereSheIs) {
    places->AppearObjList.clear();
    for (int clubNo : {12, -1}) {
        GirlAI* g = Student({1, 0, 2}, 3, clubNo);
        EXPECT_FALSE(g->HomeObj);
        EXPECT_FALSE(g->ClubObj) << "club " << clubNo << " does not exist";
        g->WarpHomePos();
        g->WarpClubPos();
        EXPECT_EQ(g->transform().position(), glm::vec3(1, 0, 2));
        // At club time she has nowhere to go and keeps her costume.
        phase = P::Club;
        Run(0.5f);
        EXPECT_EQ(g->CostumeNo, 0) << "club " << clubNo;
        scene.Destroy(&g->gameObject());
        Run(kDt);
    }
}

TEST_F(StudentTest, AStudentFarFromHerSeatRunsAfterTwentyFourSeconds) {
    GirlAI* g = Student({-25, 0, -25});
    phase = P::Lesson1;
    Run(23.5f);
    EXPECT_FLOAT_EQ(Speed(g), 1.0f);
    EXPECT_GT(glm::distance(g->transform().position(), seat), GirlAI::kLateDistance);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Speed(g), 4.0f);
}

TEST_F(StudentTest, HeldItemsHangAtTheirBonesAndKeepTheirNumber) {
    // A model of three bones; the holder knows no owner until its first CreateItem.
    eng::GameObject* model = scene.CreateGameObject("Model");
    for (const char* bone : {"Head", "LeftShoulder", "RightHand"})
        scene.CreateGameObject(bone, &model->transform());
    auto* w = model->AddComponent<StudentWeapon>();
    GirlAI* g = Student({0, 0, 0});
    struct Step {
        int create;           // CreateItem(g, n); -1: DeleteItem()
        int no;               // GetNo() after it
        const char* shownAt;  // the bone of the item shown, null for none
    };
    const Step steps[] = {
        {1, 1, "LeftShoulder"}, {2, 2, "RightHand"}, {0, 2, nullptr},  // 0 only hides it
        {5, 5, nullptr},  // a number without a template is held, not shown
        {2, 2, "RightHand"},    {-1, 0, nullptr},
    };
    for (const Step& s : steps) {
        if (s.create < 0)
            w->DeleteItem();
        else
            w->CreateItem(g, s.create);
        Run(kDt);  // the replaced item is gone by the end of the frame
        EXPECT_EQ(w->GetNo(), s.no) << "after " << s.create;
        eng::Transform* shown = w->GetTransformObj();
        ASSERT_EQ(shown != nullptr, s.shownAt != nullptr) << "after " << s.create;
        if (shown) {
            EXPECT_EQ(shown->parent()->gameObject().name(), s.shownAt);
        }
        int items = 0;
        for (const char* bone : {"LeftShoulder", "RightHand"})
            items += int(model->FindDeep(bone, true)->transform().children().size());
        EXPECT_EQ(items, s.shownAt ? 1 : 0) << "one item at most, after " << s.create;
    }
}

TEST_F(StudentTest, GiftsAndEventsReachTheStudentOnceTheHolderKnowsHer) {
    GirlAI* g = Student({0, 0, 0});
    StudentWeapon* w = g->m_Weapon.get();
    ASSERT_TRUE(w);
    eng::GameObject* drink = scene.CreateGameObject("Drink");
    drink->AddComponent<eng::MeshRenderer>();
    eng::GameObject* flower = scene.CreateGameObject("Flower");
    ASSERT_TRUE(g->State_GotGift());
    g->SetGiftObj(drink);
    eng::Handle<eng::GameObject> first = g->GiftObj;
    g->SetGiftObj(flower);
    Run(kDt);
    EXPECT_FALSE(first) << "the new gift replaces the one held";
    ASSERT_TRUE(g->GiftObj);
    EXPECT_EQ(g->GiftObj->name(), "Flower");
    EXPECT_TRUE(drink && flower) << "the player's own objects stay";

    // A holder that has not met its owner drops the event; once it has, the event arrives.
    eng::GameObject* stray = scene.CreateGameObject("StrayModel");
    stray->AddComponent<StudentWeapon>();
    eng::anim::ClipEvent gotGift;
    gotGift.function = "GotGiftAnimation";
    eng::anim::AnimationEventTable::On(*stray).Dispatch(gotGift);
    Run(kDt);
    EXPECT_TRUE(g->GiftObj) << "no owner: ignored";
    eng::anim::AnimationEventTable::On(w->gameObject()).Dispatch(gotGift);
    Run(kDt);
    EXPECT_FALSE(g->GiftObj) << "GotGiftAnimation destroys the held gift";
}

TEST_F(StudentTest, ACostumeChangeBringsTheHeldItemBackAfterATenthOfASecond) {
    GirlAI* g = Student({0, 0, 0});
    g->m_Weapon->CreateItem(g, 2);
    g->ChangeCostume(5);
    // The model is rebuilt: the item holder starts empty until the item is put back.
    g->m_Weapon->DeleteItem();
    EXPECT_EQ(g->GetWeaponNo(), 0);
    Run(0.15f);
    EXPECT_EQ(g->GetWeaponNo(), 2);
    EXPECT_EQ(g->CostumeNo, 5);
    // The costume already worn changes nothing, not even the item.
    g->m_Weapon->DeleteItem();
    g->ChangeCostume(5);
    Run(0.15f);
    EXPECT_EQ(g->GetWeaponNo(), 0);
}

}  // namespace
