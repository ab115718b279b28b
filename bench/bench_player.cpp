// The player controller in the full school town with all 107 characters present.
//   BM_PlayerFrame             one frame's work of the player alone while it walks a circle:
//                              the physics step's movement (ground probe, wall sweep, snap),
//                              the frame update, and its body's animator (state machine,
//                              events, pose, IK), called directly so nothing else is timed
//   BM_WorldFramePlayerWalking the whole headless world frame with the player walking that
//                              circle among the 107 characters
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "src/platform/ProcessState.h"
#include "src/player/Pad.h"
#include "src/player/TPSPlayer.h"
#include "src/scenes/WorldScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void ResetGame() {
    vornet::ResetForProcessStart();
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    eng::log::SetConsoleEnabled(false);
}

// The town after seven seconds, when every character has come in; null when some are missing.
vornet::TPSPlayer* OpenTown(eng::Engine& engine, benchmark::State& state) {
    ResetGame();
    vornet::scenes::RegisterWorldScene(engine);
    engine.OpenSceneNow("world");
    for (int f = 0; f < 60 * 7; ++f)
        engine.Tick(kDt);
    if (engine.CountWithTag("Enemy") + engine.CountWithTag("Sensei") != 107) {
        state.SkipWithError("not everyone came in");
        return nullptr;
    }
    eng::GameObject* g = engine.FindWithTag("Player");
    auto* p = g ? g->GetComponent<vornet::TPSPlayer>() : nullptr;
    if (!p || !p->anim) state.SkipWithError("the player has no animated body");
    return p && p->anim ? p : nullptr;
}

// The stick turns a full circle every six seconds: the player walks a ring of radius about 6
// near its start, on the ground, running.
void Steer(int frame) {
    const float a = float(frame) * kDt * 6.2831853f / 6.0f;
    vornet::Pad::Move({std::sin(a), std::cos(a)});
}

void BM_PlayerFrame(benchmark::State& state) {
    eng::Engine engine;
    vornet::TPSPlayer* player = OpenTown(engine, state);
    if (!player) return;
    int frame = 0;
    for (auto _ : state) {
        Steer(frame++);
        player->FixedUpdate();
        player->Update();
        if (auto* a = player->anim.get()) {
            a->Advance(kDt);
            a->EvaluatePose();
        }
    }
    benchmark::DoNotOptimize(player->transform().position());
    state.counters["grounded"] = player->bGround ? 1 : 0;
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldFramePlayerWalking(benchmark::State& state) {
    eng::Engine engine;
    vornet::TPSPlayer* player = OpenTown(engine, state);
    if (!player) return;
    int frame = 0;
    for (auto _ : state) {
        Steer(frame++);
        engine.Tick(kDt);
    }
    state.counters["grounded"] = player->bGround ? 1 : 0;
}
BENCHMARK(BM_WorldFramePlayerWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
