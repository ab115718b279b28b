// 107 characters (and a crowd of 1000, past the navigation crowd's first size of 512) walking
// between random targets on a town-sized navmesh, each casting two 48-unit rays per frame
// against the level: once through our components (Engine::Tick with
// NavMeshAgent and PhysicsWorld::Raycast), once calling DetourCrowd and Bullet directly. Also the
// navmesh bake and the cached load. The ratio of the two frame times is printed at the end.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "bench/DirectCrowd.h"
#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kTownAgents = 107;
constexpr float kRay = 48.0f;
constexpr float kDt = 1.0f / 60.0f;

// 240 x 240 units of ground with a grid of two-storey buildings.
eng::NavGeometry Town() {
    eng::NavGeometry g;
    g.AddBox({-120, -0.5f, -120}, {120, 0, 120});
    for (int i = -4; i <= 4; ++i)
        for (int k = -4; k <= 4; ++k)
            if ((i + k) % 3 != 0)
                g.AddBox({i * 25.0f - 6, 0, k * 25.0f - 5}, {i * 25.0f + 6, 8, k * 25.0f + 5});
    return g;
}

std::filesystem::path CachePath() {
    return std::filesystem::temp_directory_path() / "vornet-bench-town.nav";
}

glm::vec3 RandomPoint(std::mt19937& r) {
    std::uniform_real_distribution<float> d(-110.0f, 110.0f);
    return {d(r), 0.0f, d(r)};
}

// Ours: agents are components; each casts its rays in Update.
struct Walker : eng::Component {
    std::mt19937* rng = nullptr;
    eng::NavMeshAgent* agent = nullptr;
    int hits = 0;
    void Update() override {
        if (!agent->hasPath() || agent->remainingDistance() < 0.5f)
            agent->SetDestination(RandomPoint(*rng));
        auto& w = eng::PhysicsOf(*this);
        const glm::vec3 eye = transform().position() + glm::vec3(0, 1.6f, 0);
        hits += w.Raycast(eye, transform().forward(), kRay).has_value();
        hits += w.Raycast(eye, transform().right(), kRay).has_value();
    }
};

struct Ours {
    eng::Engine engine;
    std::mt19937 rng{7};
    std::vector<Walker*> walkers;
    explicit Ours(int agentCount) {
        eng::log::SetConsoleEnabled(false);
        eng::Scene& s = engine.activeScene();
        const eng::NavGeometry g = Town();
        s.System<eng::NavCrowd>().LoadOrBake(g, {}, CachePath());
        eng::GameObject* level = s.CreateGameObject("level");
        level->AddComponent<eng::MeshCollider>()->SetMesh(g.vertices, g.indices);
        for (int i = 0; i < agentCount; ++i) {
            eng::GameObject* o = s.CreateGameObject("walker");
            o->transform().SetPosition(RandomPoint(rng));
            auto* w = o->AddComponent<Walker>();
            w->rng = &rng;
            w->agent = o->AddComponent<eng::NavMeshAgent>();
            w->agent->SetSpeed(2.0f);
            walkers.push_back(w);
        }
        for (int i = 0; i < 120; ++i)
            Frame();  // everyone under way
    }
    void Frame() { engine.Tick(kDt); }
};

// The argument is the number of agents.
void BM_FrameOurs(benchmark::State& state) {
    Ours o(int(state.range(0)));
    for (auto _ : state)
        o.Frame();
}
BENCHMARK(BM_FrameOurs)->Arg(kTownAgents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameDirect(benchmark::State& state) {
    DirectCrowd d(Town(), CachePath(), int(state.range(0)), RandomPoint);
    for (auto _ : state)
        d.Frame();
}
BENCHMARK(BM_FrameDirect)->Arg(kTownAgents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_NavBake(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    const eng::NavGeometry g = Town();
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::NavMesh::Bake(g, {}));
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavCachedLoad(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    const eng::NavGeometry g = Town();
    eng::NavMesh::LoadOrBake(g, {}, CachePath());  // make sure the cache exists
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::NavMesh::LoadOrBake(g, {}, CachePath()));
}
BENCHMARK(BM_NavCachedLoad)->Unit(benchmark::kMillisecond);

template <class T>
double MicrosPerFrame(T& sim, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        sim.Frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
               .count() /
           frames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Side by side in one run, alternating, best of five rounds each (the machine is shared).
    Ours ours(kTownAgents);
    DirectCrowd direct(Town(), CachePath(), kTownAgents, RandomPoint);
    double bestOurs = 1e30, bestDirect = 1e30;
    for (int round = 0; round < 5; ++round) {
        bestOurs = std::min(bestOurs, MicrosPerFrame(ours, 300));
        bestDirect = std::min(bestDirect, MicrosPerFrame(direct, 300));
    }
    std::printf(
        "frame with %d agents and %d rays: ours %.1f us, direct %.1f us, ratio %.2f (goal <= "
        "1.20)\n",
        kTownAgents, 2 * kTownAgents, bestOurs, bestDirect, bestOurs / bestDirect);
    benchmark::Shutdown();
    return 0;
}
