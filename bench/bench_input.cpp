// Input to screen and the follow camera's wall probe.
//
// BM_InputToMovement: a key goes down at the device layer between two frames (as SDL delivers
// it) and the frames are counted until the player has moved by the end of one, which is the
// frame that draws the movement; 1 means the first frame after the press. The `frames` counter
// is the mean over the iterations. Run at 30 and 60 frames per second: the player moves in the
// fixed steps (0.02 s), so at 60 fps some frames have none.
//
// BM_TouchToMovement: the same with a finger landing on the on-screen joystick of the town
// (pushed up), which reaches the shared pad record before the fixed steps of the frame.
//
// BM_CameraProbe: one frame of the follow camera's own work in the town (its Update and
// LateUpdate: the two wall probes, each a sphere sweep and a ray, and the placing), with the
// camera clear and pulled in against a wall.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "src/app/Register.h"
#include "src/platform/Game.h"
#include "src/platform/ProcessState.h"
#include "src/player/OrbitCam.h"

namespace {

struct HeadlessGame {
    eng::Engine engine{eng::EngineConfig{true, 1}};
    vornet::Game game{engine, {}, true, nullptr};
    explicit HeadlessGame(const char* scene) {
        vornet::ResetForProcessStart();
        eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
        eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
        eng::log::SetConsoleEnabled(false);
        vornet::RegisterGame(game);
        engine.OpenSceneNow(scene);
    }
    ~HeadlessGame() { vornet::ResetForProcessStart(); }
    eng::GameObject* player() { return engine.FindWithTag("Player"); }
};

// Counts the frames from a device event (`press`, between two frames) to the first frame that
// ends with the player moved; `release` puts the device back at rest.
template <class Press, class Release>
void CountToMovement(benchmark::State& state, HeadlessGame& g, float dt, Press press,
                     Release release) {
    eng::GameObject* player = g.player();
    for (int f = 0; f < 60; ++f)
        g.engine.Tick(dt);
    const glm::vec3 start = player->transform().position();
    long long frames = 0, presses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        release();
        player->transform().SetPosition(start);
        // A few frames at rest, also moving the press to every phase of the fixed step.
        for (int f = 0; f < 3 + int(presses % 3); ++f)
            g.engine.Tick(dt);
        const glm::vec3 before = player->transform().position();
        state.ResumeTiming();
        press();
        int n = 0;
        while (n < 30) {
            g.engine.Tick(dt);
            ++n;
            if (glm::distance(player->transform().position(), before) > 1e-4f) break;
        }
        frames += n;
        ++presses;
    }
    release();
    state.counters["frames"] = double(frames) / double(std::max(1LL, presses));
}

void BM_InputToMovement(benchmark::State& state) {
    HeadlessGame g("player-test");
    eng::Input* input = g.engine.GetSystem<eng::Input>();
    if (!input || !g.player()) {
        state.SkipWithError("no input or no player");
        return;
    }
    auto& raw = input->raw();
    CountToMovement(
        state, g, 1.0f / float(state.range(0)),
        [&] {
            // The key goes down between frames, as the device layer sees it.
            raw.keyPresses.Add(SDL_SCANCODE_W);
            raw.keys[SDL_SCANCODE_W] = true;
        },
        [&] { raw.keys[SDL_SCANCODE_W] = false; });
}
BENCHMARK(BM_InputToMovement)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_TouchToMovement(benchmark::State& state) {
    HeadlessGame g("world");
    auto* input = g.engine.GetSystem<eng::Input>();
    auto* ui = g.engine.GetSystem<eng::ui::UiSystem>();
    if (!input || !ui || !g.player()) {
        state.SkipWithError("no input, UI or player");
        return;
    }
    g.engine.Tick(1.0f / 60.0f);
    glm::vec2 thumb{-1.0f};
    for (const auto& n : ui->Layout())
        if (n.object->name() == "JoyStickL") {
            const auto& c = n.placement.canvas;
            const glm::vec2 centre =
                eng::ui::CanvasToScreen(glm::vec2(c.centre().x, c.centre().y + c.size().y * 0.4f),
                                        ui->screenSize(), n.canvasScale);
            thumb = centre;
        }
    if (thumb.x < 0.0f) {
        state.SkipWithError("no joystick on screen");
        return;
    }
    auto& touches = input->raw().touches;
    CountToMovement(
        state, g, 1.0f / float(state.range(0)),
        [&] {
            touches.push_back({1, thumb, {0, 0}, eng::input::Touch::Phase::Began});
        },
        [&] {
            for (auto& t : touches)
                t.phase = eng::input::Touch::Phase::Ended;
            g.engine.Tick(1.0f / 60.0f);
        });
}
BENCHMARK(BM_TouchToMovement)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_CameraProbe(benchmark::State& state) {
    const bool againstWall = state.range(0) != 0;
    HeadlessGame g("world");
    eng::GameObject* player = g.player();
    eng::GameObject* camera = g.engine.FindWithTag("MainCamera");
    vornet::OrbitCam* cam = camera ? camera->GetComponent<vornet::OrbitCam>() : nullptr;
    if (!player || !cam) {
        state.SkipWithError("no player or no follow camera");
        return;
    }
    // Started first: the world puts the player at its start in its first frame.
    for (int f = 0; f < 2; ++f)
        g.engine.Tick(1.0f / 60.0f);
    // In front of the gym's south wall (its face at z 59.85) with the camera behind, toward
    // it; or out on the open square in front of the school.
    player->transform().SetPosition(againstWall ? glm::vec3(88.0f, 0.68f, 58.5f)
                                                : glm::vec3(-42.0f, 0.68f, 46.0f));
    for (int f = 0; f < 30; ++f)
        g.engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        cam->Update();
        cam->LateUpdate();
    }
    const float pulled = cam->Distance - glm::distance(camera->transform().position(),
                                                       cam->Target.get()->transform().position());
    state.counters["pulledIn"] = pulled;
    if (againstWall != (pulled > 0.1f)) state.SkipWithError("the camera is not where it should be");
}
BENCHMARK(BM_CameraProbe)->Arg(0)->Arg(1)->ArgNames({"wall"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
