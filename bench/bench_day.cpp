// A whole school day headless: 07:00 to 18:00 at the default clock speeds, 60 frames a second,
// in the world of a free game, with all 101 students and 6 teachers walking the day's errands.
// The world opens at 06:00 so the spawner brings everyone in before the clock is set to 07:00
// (it stands still through the hour of 7). Two cases: `standing` evaluates no pose (a headless
// run: the animators' state machines, blend weights and events run, nothing is skinned) and
// `animated` evaluates every character's pose every frame as if the whole school were in view.
//
// Prints the wall time, game seconds per wall second (goal: at least 60), the busiest frame
// (goal: under 2 ms), the same two by this thread's processor time (what the figures are on a
// machine shared with other work), and the navigation's stuck recoveries, split into those within
// the first minute of an errand (a crowd leaving a classroom) and those after it (goal: 0),
// and how often characters squeezed past one another.
// With VORNET_BENCH_DAY_TRACE set it also prints every stuck recovery's log line with the clock
// and the errand's age, to show where the jams are, every frame over 2 ms of processor time
// with how many characters changed errand and costume in it, and every frame with a costume
// change with its time and the costumes put on.
// The 99th and 99.9th percentiles of the processor times tell one spike from a slow hour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/Percentile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Resources.h"
#include "src/app/Register.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/day/GameMgr.h"
#include "src/platform/Game.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kErrandGrace = 60.0;  // seconds of an errand in which recoveries are expected

// What the benchmark remembers of one character between frames.
struct Watch {
    int state = -1;            // the behaviour's state as a number
    double errandStart = 0.0;  // game time the current state began
    int recoveries = 0;
    int costume = -1;
    int squeezes = 0;  // the last count its agent showed
};

struct Characters {
    std::vector<eng::GameObject*> all;
    void Refresh(eng::Engine& engine) {
        all = engine.activeScene().FindGameObjectsWithTag("Enemy");
        for (eng::GameObject* g : engine.activeScene().FindGameObjectsWithTag("Sensei"))
            all.push_back(g);
    }
};

// This thread's processor time: on a machine shared with other builds the wall clock also
// counts the time the scheduler gave to them.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

int StateOf(eng::GameObject& g) {
    if (auto* s = g.GetComponent<vornet::GirlAI>()) return int(s->state);
    if (auto* t = g.GetComponent<vornet::SenseiAI>()) return 100 + int(t->state);
    return -1;
}

void BM_SchoolDay(benchmark::State& state) {
    const bool animated = state.range(0) != 0;
    state.SetLabel(animated ? "animated" : "standing");
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    const auto dataDir = std::filesystem::temp_directory_path() / "vornet-bench-day";
    const bool trace = std::getenv("VORNET_BENCH_DAY_TRACE") != nullptr;
    for (auto _ : state) {
        eng::Engine engine(eng::EngineConfig{true, 1});
        vornet::Game ctx{engine, dataDir, true, nullptr};
        vornet::RegisterGame(ctx);
        engine.OpenSceneNow("world");
        engine.Tick(kDt);
        vornet::TimeWeatherService* clock = vornet::VariableMgr::timeWeatherService.get();
        if (!clock) {
            state.SkipWithError("the world has no clock");
            return;
        }
        clock->SetTime(6, 0);
        Characters chars;
        for (int i = 0; i < 6000 && int(chars.all.size()) < 107; ++i) {
            engine.Tick(kDt);
            chars.Refresh(engine);
        }
        clock->SetTime(7, 0);
        if (animated)
            for (eng::GameObject* g : chars.all)
                if (auto* a = g->GetComponentInChildren<eng::anim::Animator>(true))
                    a->cullingMode = eng::anim::CullingMode::AlwaysAnimate;

        std::unordered_map<const eng::GameObject*, Watch> watch;
        long long frames = 0, early = 0, late = 0, squeezes = 0;
        double busiest = 0.0, wall = 0.0, cpu = 0.0;
        // The five busiest frames by processor time and the clock (hhmm) of each: one long
        // frame on a loaded machine can be the scheduler's; a chime shows as its minute.
        std::vector<std::pair<double, int>> top;
        std::vector<double> cpuMs;
        cpuMs.reserve(70'000);
        const double gameStart = engine.time().time;
        const int presentAt7 = int(chars.all.size());
        std::uint64_t logSeen = eng::log::LastSeq();
        while (clock->hour() < 18 && frames < 10'000'000) {
            const int hhmm = clock->hour() * 100 + clock->minute();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadSeconds();
            engine.Tick(kDt);
            const double fc = ThreadSeconds() - c0;
            const double ft =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            wall += ft;
            cpu += fc;
            busiest = std::max(busiest, ft);
            if (top.size() < 5 || fc > top.back().first) {
                if (top.size() == 5) top.pop_back();
                top.emplace_back(fc, hhmm);
                std::sort(top.begin(), top.end(), std::greater<>());
            }
            cpuMs.push_back(fc * 1e3);
            ++frames;
            // Outside the timed part: who is on which errand since when, and who recovered.
            if (frames % 30 == 0) chars.Refresh(engine);
            const double now = engine.time().time;
            int errands = 0, costumes = 0;
            std::string dressed;  // the costumes put on in this frame, for the trace
            for (eng::GameObject* g : chars.all) {
                if (g->isDestroying()) continue;
                Watch& w = watch[g];
                const int s = StateOf(*g);
                if (s != w.state) {
                    w.state = s;
                    w.errandStart = now;
                    ++errands;
                }
                if (auto* girl = g->GetComponent<vornet::GirlAI>()) {
                    if (w.costume >= 0 && girl->CostumeNo != w.costume) {
                        ++costumes;
                        dressed += " " + std::to_string(girl->CostumeNo);
                    }
                    w.costume = girl->CostumeNo;
                }
                const auto* agent = g->GetComponent<eng::NavMeshAgent>();
                const int r = agent ? agent->stuckRecoveries() : 0;
                if (agent) {
                    // A smaller count is a new character in a freed object's place.
                    squeezes += std::max(0, agent->squeezes() - w.squeezes);
                    w.squeezes = agent->squeezes();
                }
                if (r > w.recoveries) {
                    (now - w.errandStart < kErrandGrace ? early : late) += r - w.recoveries;
                    w.recoveries = r;
                    if (trace)
                        std::fprintf(stderr, "%02d:%02d errand %.0f s old: %s\n", clock->hour(),
                                     clock->minute(), now - w.errandStart, g->name().c_str());
                }
            }
            if (trace && costumes > 0 && fc <= 2e-3)
                std::fprintf(stderr, "%02d:%02d costume frame %.2f ms:%s\n", clock->hour(),
                             clock->minute(), fc * 1e3, dressed.c_str());
            if (trace && fc > 2e-3)
                std::fprintf(stderr, "%02d:%02d frame %.2f ms: %d errands, %d costumes%s\n",
                             clock->hour(), clock->minute(), fc * 1e3, errands, costumes,
                             dressed.c_str());
            if (trace) {
                for (const eng::log::Line& l : eng::log::Since(logSeen))
                    if (l.text.find("stuck at") != std::string::npos)
                        std::fprintf(stderr, "%02d:%02d %s\n", clock->hour(), clock->minute(),
                                     l.text.c_str());
                logSeen = eng::log::LastSeq();
            }
        }
        const double game = engine.time().time - gameStart;
        state.counters["frames"] = double(frames);
        state.counters["present_0700"] = presentAt7;
        state.counters["game_s"] = game;
        state.counters["wall_s"] = wall;
        state.counters["game_per_wall"] = game / wall;
        state.counters["frame_us"] = wall / double(frames) * 1e6;
        state.counters["busiest_ms"] = busiest * 1e3;
        state.counters["cpu_s"] = cpu;
        state.counters["game_per_cpu"] = game / cpu;
        // The processor times, sorted: the busiest frame, the count over 2 ms and the percentiles.
        std::sort(cpuMs.begin(), cpuMs.end());
        state.counters["busiest_cpu_ms"] = cpuMs.empty() ? 0.0 : cpuMs.back();
        state.counters["cpu_frames_over_2ms"] =
            double(cpuMs.end() - std::upper_bound(cpuMs.begin(), cpuMs.end(), 2.0));
        for (std::size_t i = 0; i < top.size(); ++i) {
            state.counters["top" + std::to_string(i + 1) + "_cpu_ms"] = top[i].first * 1e3;
            state.counters["top" + std::to_string(i + 1) + "_at"] = top[i].second;
        }
        state.counters["p99_cpu_ms"] = vornet::bench::Percentile(cpuMs, 0.99);
        state.counters["p999_cpu_ms"] = vornet::bench::Percentile(cpuMs, 0.999);
        state.counters["stuck_first_min"] = double(early);
        state.counters["stuck_later"] = double(late);
        state.counters["squeezes"] = double(squeezes);
        benchmark::DoNotOptimize(vornet::GameMgr::state);
    }
}
BENCHMARK(BM_SchoolDay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
