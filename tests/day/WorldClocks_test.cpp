#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/day/ClassRoomClock.h"
#include "src/day/Clock.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/WorldScene.h"
#include "src/world/PositionMgr.h"

using namespace vornet;

namespace {

// The school clocks of the real town, read as a player would: from in front of each face.
struct WorldClocks : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleEnabled(false);
        eng::Resources::SetRoot(std::string(VORNET_TEST_DATA) + "/../assets");
        engine = std::make_unique<eng::Engine>();
        scenes::RegisterWorldScene(*engine);
        ASSERT_TRUE(engine->OpenSceneNow("world"));
        engine->Tick(1.0f / 60.0f);  // the registry finds the clock
        ASSERT_TRUE(VariableMgr::timeWeatherService);
        VariableMgr::timeWeatherService->SetTime(3, 0);
        for (int f = 0; f < 3; ++f)
            engine->Tick(1.0f / 60.0f);
    }
    void TearDown() override {
        engine.reset();
        vornet::ResetForProcessStart();
    }
    std::vector<eng::GameObject*> ClassroomClocks() {
        std::vector<eng::GameObject*> out;
        for (auto& o : engine->activeScene().objects())
            if (o->GetComponent<ClassRoomClock>()) out.push_back(o.get());
        return out;
    }
    // A camera two metres in front of the clock, looking at it. Where its hands' ends appear on
    // that camera's view: x to the right, y up, seen from the pivot.
    struct Reading {
        glm::vec2 minute, hour;
    };
    Reading Read(eng::GameObject& clock, eng::GameObject& minutes, eng::GameObject& hours) {
        const glm::vec3 front = clock.transform().forward();
        // The hands lie on the viewer's side of the face, not between the face and the wall.
        const eng::Transform* face = clock.transform().Find("Face");
        EXPECT_NE(face, nullptr);
        if (face) {
            EXPECT_GT(glm::dot(minutes.transform().position() - face->position(), front), 0.0f)
                << "the hands are behind the face";
        }
        eng::GameObject* eye = engine->activeScene().CreateGameObject("Eye");
        eye->transform().SetPositionAndRotation(clock.transform().position() + front * 2.0f,
                                                eng::math::LookRotation(-front));
        auto* cam = eye->AddComponent<eng::Camera>();
        auto seen = [&](eng::GameObject& pivot) {
            const eng::Transform* bar = pivot.transform().Find("Hand");
            const glm::vec3 a = cam->WorldToViewportPoint(pivot.transform().position(), 1.0f);
            const glm::vec3 b = cam->WorldToViewportPoint(bar->position(), 1.0f);
            EXPECT_GT(b.z, 0.0f) << "the hand is in front of the viewer";
            return glm::vec2(b - a);
        };
        Reading r{seen(minutes), seen(hours)};
        engine->activeScene().Destroy(eye);
        return r;
    }
};

}  // namespace

TEST_F(WorldClocks, ClassroomClocksShowTheTimeIntoTheirRoomsWhenDrawn) {
    const auto clocks = ClassroomClocks();
    ASSERT_EQ(clocks.size(), 6u);
    // Only the draw-list hook turns the classroom hands: build a list as the renderer does,
    // from a camera that sees each clock, as a frame drawn with a window would.
    auto* places = engine->activeScene().Find("PositionMgr")->GetComponent<PositionMgr>();
    for (eng::GameObject* g : clocks) {
        SCOPED_TRACE(g->name());
        auto* c = g->GetComponent<ClassRoomClock>();
        const glm::vec3 front = g->transform().forward();
        eng::GameObject* eye = engine->activeScene().CreateGameObject("Viewer");
        eye->transform().SetPositionAndRotation(g->transform().position() + front * 3.0f,
                                                eng::math::LookRotation(-front));
        BuildDrawList(*engine, *eye->AddComponent<eng::Camera>(), 16.0f / 9.0f);
        engine->activeScene().Destroy(eye);
        const Reading r = Read(*g, *c->pointerMinutes, *c->pointerHours);
        EXPECT_GT(r.minute.y, 0.0f) << "the minute hand points to 12 at 03:00";
        EXPECT_NEAR(r.minute.x, 0.0f, 1e-3f);
        EXPECT_GT(r.hour.x, 0.0f) << "the hour hand points to 3, on the viewer's right";
        EXPECT_NEAR(r.hour.y, 0.0f, 1e-3f);
        // The face looks into the room: some seat of the school lies in front of it, within
        // the room's depth.
        bool seatInFront = false;
        for (const auto& seat : places->SeatObjList) {
            const glm::vec3 d = seat->transform().position() - g->transform().position();
            seatInFront |= glm::dot(d, front) > 2.0f && std::abs(d.y) < 4.0f &&
                           std::abs(glm::dot(d, g->transform().right())) < 6.0f;
        }
        EXPECT_TRUE(seatInFront) << "the face looks at the wall";
    }
}

TEST_F(WorldClocks, TheSchoolClockFacesTheGatheringGroundAndReadsRight) {
    eng::GameObject* g = engine->activeScene().Find("SchoolClock");
    ASSERT_NE(g, nullptr);
    auto* c = g->GetComponent<Clock>();
    const Reading r = Read(*g, *c->pointerMinutes, *c->pointerHours);
    EXPECT_GT(r.minute.y, 0.0f);
    EXPECT_GT(r.hour.x, 0.0f);
    const glm::vec3 eye(-50, 2.3f, 6);  // standing in the middle of the gathering ground
    const glm::vec3 toClock = g->transform().position() - eye;
    EXPECT_LT(glm::dot(glm::normalize(toClock), g->transform().forward()), -0.7f)
        << "the face looks at the gathering ground";
    // Nothing of the school stands between the gathering ground and the face.
    auto& physics = engine->activeScene().System<eng::PhysicsWorld>();
    const auto hit = physics.Raycast(eye, toClock, glm::length(toClock) - 0.3f);
    EXPECT_FALSE(hit) << "the clock is hidden behind " << (hit ? hit->gameObject->name() : "");
}
