/*
 * Checks how frame time turns into fixed steps, delayed calls and resumed coroutines. The tests
 * choose each frame's length and pass it to Tick, so no real clock is involved and the outcome can
 * be counted in frames. Fixed steps, Invoke delays and WaitSeconds all follow scaled time, so a
 * time scale of 0 holds them still.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// Counts fixed steps, and serves elsewhere as a plain owner for Invoke calls.
struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

// Ticks until `seconds` of unscaled time have passed.
void RunFor(Engine& e, float seconds, float dt = 0.01f) {
    // Adding 0.5 rounds to the nearest count. A quotient such as 0.45 / 0.01 can land just below
    // 45, and cutting it off would lose a frame.
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        e.Tick(dt);
}

}  // namespace

TEST(FixedSteps, CountsForUnevenFrames) {
    struct Case {
        std::vector<float> frames;
        float timeScale;
        int expected;
    };
    // A step is 0.02 s of scaled time. In the third case 0.05 gives two steps and leaves 0.01;
    // adding 0.005 makes 0.015, still too little; adding 0.015 makes 0.03, one more step. The full
    // second is cut to 1/3 s, worth 16 steps, of which 8 run.
    const Case cases[] = {
        {{0.02f, 0.02f, 0.02f}, 1.0f, 3},
        {{0.01f, 0.01f, 0.01f, 0.01f}, 1.0f, 2},
        {{0.05f, 0.005f, 0.015f}, 1.0f, 3},  // 2 steps, then the remainder carries over
        {{0.1f}, 1.0f, 5},
        {{1.0f}, 1.0f, 8},          // clamped to 1/3 s, then capped at 8 steps
        {{0.02f, 0.02f}, 0.0f, 0},  // paused
        {{0.02f, 0.02f}, 2.0f, 4},  // twice as fast
    };
    for (const Case& c : cases) {
        // A new engine per case, so that no leftover time carries over from the one before.
        Engine e;
        auto* counter = e.activeScene().CreateGameObject("c")->AddComponent<Counter>();
        e.time().timeScale = c.timeScale;
        for (float dt : c.frames)
            e.Tick(dt);
        EXPECT_EQ(counter->fixed, c.expected)
            << "time scale " << c.timeScale << ", " << c.frames.size() << " frames";
    }
}

TEST(Invoke, RunsOnScaledTime) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        Engine e;
        e.time().timeScale = scale;
        auto* c = e.activeScene().CreateGameObject("c")->AddComponent<Counter>();
        int calls = 0;
        // Due after 1 s of scaled time: 0.5 s real at scale 2, 1 s at scale 1, and never at scale
        // 0. The checks stand 0.05 s to either side of those moments.
        c->Invoke([&] { ++calls; }, 1.0f, "SetAINormal");
        EXPECT_TRUE(c->IsInvoking("SetAINormal"));
        RunFor(e, 0.45f);
        EXPECT_EQ(calls, 0) << scale;
        RunFor(e, 0.1f);  // 0.55 s real
        EXPECT_EQ(calls, scale == 2.0f ? 1 : 0) << scale;
        RunFor(e, 0.5f);  // 1.05 s real
        EXPECT_EQ(calls, scale == 0.0f ? 0 : 1) << scale;
        RunFor(e, 2.0f);
        EXPECT_EQ(calls, scale == 0.0f ? 0 : 1) << "runs once only, scale " << scale;
    }
}

TEST(Invoke, DiesWithOwnerButNotWithDisable) {
    Engine e;
    auto* c = e.activeScene().CreateGameObject("c")->AddComponent<Counter>();
    int calls = 0;
    c->Invoke([&] { ++calls; }, 0.1f);
    // Neither disabling the component nor deactivating its object cancels a pending call; only the
    // destruction further down does, which is why the count stays at 1.
    c->SetEnabled(false);
    c->gameObject().SetActive(false);
    RunFor(e, 0.2f);
    EXPECT_EQ(calls, 1);

    auto* d = e.activeScene().CreateGameObject("d")->AddComponent<Counter>();
    d->Invoke([&] { ++calls; }, 0.1f);
    e.activeScene().Destroy(&d->gameObject());
    RunFor(e, 0.2f);
    EXPECT_EQ(calls, 1);
}

TEST(Invoke, SameDueTimeKeepsOrderAndZeroDelayWaitsAFrame) {
    Engine e;
    auto* c = e.activeScene().CreateGameObject("c")->AddComponent<Counter>();
    std::vector<int> order;
    c->Invoke([&] { order.push_back(1); }, 0.05f);
    c->Invoke([&] { order.push_back(2); }, 0.05f);
    // This callback queues a new call while due calls are being run. The zero delay must still
    // wait a frame, or a callback that queues itself again would never let the frame end.
    c->Invoke(
        [&] {
            order.push_back(0);
            c->Invoke([&] { order.push_back(9); }, 0.0f);
        },
        0.01f);
    e.Tick(0.01f);
    EXPECT_EQ(order, (std::vector<int>{0}));
    RunFor(e, 0.05f);
    // 9 came due long before 1 and 2, which share a due time and run in the order they were
    // queued.
    EXPECT_EQ(order, (std::vector<int>{0, 9, 1, 2}));
}

namespace {

// Routines for the scheduler to run. They write to `events` after their waits, so they need this
// component to be alive whenever they resume.
struct Waiter : Component {
    std::vector<std::string> events;
    Routine Seconds() {
        events.push_back("begin");
        co_await WaitSeconds{0.2f};
        events.push_back("after 0.2s");
    }
    Routine Frames() {
        co_await WaitFrames{2};
        events.push_back("frame " + std::to_string(time().frameCount));
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame{};
        events.push_back("end of frame " + std::to_string(time().frameCount));
    }
    // Has no end of its own, so it stops only when its owner is deactivated or destroyed.
    Routine Forever() {
        for (;;) {
            co_await WaitSeconds{0.1f};
            events.push_back("tick");
        }
    }
};

}  // namespace

TEST(Routines, WaitSecondsFramesAndEndOfFrame) {
    Engine e;
    auto* w = e.activeScene().CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds());
    EXPECT_EQ(w->events, (std::vector<std::string>{"begin"}));  // runs to its first wait
    RunFor(e, 0.15f);
    EXPECT_EQ(w->events.size(), 1u);
    // Brings the total to 0.21 s, just past the wait.
    RunFor(e, 0.06f);
    EXPECT_EQ(w->events.back(), "after 0.2s");

    w->events.clear();
    const long long f = e.time().frameCount;
    // Between frames, frame f is the one about to run; two frames on is frame f + 2.
    w->StartRoutine(w->Frames());
    // Frames f and f + 1 pass in silence, and the third tick resumes the routine.
    e.Tick(0.01f);
    e.Tick(0.01f);
    EXPECT_TRUE(w->events.empty());
    e.Tick(0.01f);
    EXPECT_EQ(w->events, (std::vector<std::string>{"frame " + std::to_string(f + 2)}));

    w->events.clear();
    const long long g = e.time().frameCount;
    w->StartRoutine(w->EndOfFrame());
    e.Tick(0.01f);
    // The counter still reads g here: the end of a frame belongs to the frame that has just run,
    // before the count goes up.
    EXPECT_EQ(w->events, (std::vector<std::string>{"end of frame " + std::to_string(g)}));
}

TEST(Routines, PausedByTimeScaleAndStoppedWithOwner) {
    Engine e;
    auto* w = e.activeScene().CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Forever());
    // Ticks fall near 0.1, 0.2 and 0.3 s. Stopping halfway to the fourth keeps rounding from
    // changing the count.
    RunFor(e, 0.35f);
    EXPECT_EQ(w->events.size(), 3u);
    e.time().timeScale = 0.0f;
    RunFor(e, 1.0f);
    EXPECT_EQ(w->events.size(), 3u);
    e.time().timeScale = 1.0f;
    w->gameObject().SetActive(false);  // deactivation stops routines
    RunFor(e, 0.5f);
    EXPECT_EQ(w->events.size(), 3u);
    w->gameObject().SetActive(true);
    // A second routine, so that destruction has something running to stop as well.
    w->StartRoutine(w->Forever());
    e.activeScene().Destroy(&w->gameObject());
    RunFor(e, 0.5f);
    EXPECT_EQ(e.activeScene().scheduler().runningRoutines(), 0u);
}

TEST(Time, ScaledAndUnscaled) {
    Engine e;
    e.time().timeScale = 2.0f;
    e.Tick(0.1f);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.2f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
    EXPECT_EQ(e.time().frameCount, 1);
    // A NaN frame counts as one of no length; added to the clock, it would turn every later sum
    // into NaN.
    e.Tick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.0f);
}
