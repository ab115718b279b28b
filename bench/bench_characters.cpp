// The characters: reading the largest generated model; dressing all 107 from their data
// (model, parts, face) from cold, every file read and built as at world start, and with the
// generated looks cached; memory per character; and frames with 107 dressed, animated
// characters standing in a crowd, headless and in a 1280x720 window (a virtual X display when
// none is set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "bench/BenchWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/GltfReader.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/NpcLook.h"
#include "src/appearance/NpcModel.h"
#include "src/core/StudentData.h"
#include "src/platform/ProcessState.h"

namespace {

using vornet::CharacterLibrary;

long ResidentKb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<vornet::NpcStyle> Styles() {
    std::vector<vornet::NpcStyle> out;
    for (int i = 0; i < vornet::Student::kCharacterCount; ++i) {
        auto d = vornet::Student::StudentData::Load(i);
        if (!d) continue;
        vornet::NpcStyle s{d->GenderNo == 2 ? 0 : 2,
                           d->meganeno,
                           d->hatno,
                           d->bodyno,
                           d->HairNo,
                           d->HairColor,
                           d->FaceNo,
                           i,
                           d->GenderNo};
        out.push_back(s);
    }
    return out;
}

const char* KindOf(int gender) {
    return gender == 2 ? "Sensei" : gender == 1 ? "Male" : "Female";
}

// 107 dressed characters in a 11 x 10 block, one metre apart.
void Crowd(eng::Scene& s, const std::vector<vornet::NpcStyle>& styles) {
    for (std::size_t i = 0; i < styles.size(); ++i) {
        eng::GameObject* g = s.CreateGameObject("Character" + std::to_string(i));
        g->transform().SetPosition({float(i % 11) - 5.0f, 0, float(i / 11) * 1.0f});
        g->AddComponent<vornet::NpcModel>()->ModelList =
            CharacterLibrary::NpcBodies(KindOf(styles[i].gender));
        vornet::DressNpc(*g, styles[i]);
    }
}

void Setup(eng::Engine& engine) {
    CharacterLibrary::Register(engine);
    engine.scenes().Register("empty", [](eng::Scene&) {});
    engine.OpenSceneNow("empty");
}

// The biggest .glb the generator wrote, read and converted (parse, accessors, skins, clips,
// materials and their textures) from bytes already in memory.
void BM_ReadLargestModel(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    std::filesystem::path largest;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(VORNET_BENCH_GENERATED))
        if (e.path().extension() == ".glb" && e.file_size() > size) {
            size = e.file_size();
            largest = e.path();
        }
    std::ifstream in(largest, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t vertices = 0, clips = 0;
    for (auto _ : state) {
        std::string error;
        eng::anim::ModelAssetPtr m = eng::anim::ReadGlb(bytes, largest.string(), error);
        if (!m) {
            state.SkipWithError(error.c_str());
            return;
        }
        clips = m->clips.size();
        vertices = 0;
        for (const auto& nm : m->meshes)
            for (const auto& p : nm.primitives)
                vertices += p.mesh ? p.mesh->vertices().size() : p.skinnedMesh->vertices().size();
    }
    state.SetLabel(largest.filename().string());
    state.counters["kB"] = double(size) / 1024.0;
    state.counters["vertices"] = double(vertices);
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_ReadLargestModel)->Unit(benchmark::kMillisecond);

// World start for the characters: a fresh engine and model cache, then all 107 dressed, so
// every body, hair, accessory, face and clip library they use is read from disk and built.
void BM_WorldStartModels107(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    const auto styles = Styles();
    std::size_t files = 0;
    for (auto _ : state) {
        // Nothing kept from the last start: the looks' process-wide caches go too.
        state.PauseTiming();
        vornet::ResetForProcessStart();
        eng::log::SetConsoleEnabled(false);
        state.ResumeTiming();
        std::optional<eng::Engine> engine;
        engine.emplace();
        Setup(*engine);
        Crowd(engine->activeScene(), styles);
        engine->Tick(1.0f / 60.0f);
        state.PauseTiming();
        files = eng::anim::AnimationSystem::Of(*engine).models().size();
        engine.reset();  // tearing the world down is not part of starting it
        state.ResumeTiming();
    }
    state.counters["characters"] = double(styles.size());
    state.counters["model_files"] = double(files);
}
BENCHMARK(BM_WorldStartModels107)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dress107(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    const auto styles = Styles();
    eng::Engine engine;
    Setup(engine);
    // Every file read and built once (the cache a world load starts with), then the memory
    // the first crowd adds: objects, components, material copies.
    auto& models = eng::anim::AnimationSystem::Of(engine).models();
    for (auto& [kind, list] : CharacterLibrary::bodies)
        for (const std::string& p : list)
            models.Load(p);
    Crowd(engine.activeScene(), {styles.front()});
    engine.OpenSceneNow("empty");
    const long before = ResidentKb();
    Crowd(engine.activeScene(), styles);
    engine.Tick(1.0f / 60.0f);
    const double kb = double(ResidentKb() - before) / double(styles.size());
    engine.OpenSceneNow("empty");
    for (auto _ : state) {
        Crowd(engine.activeScene(), styles);
        state.PauseTiming();
        engine.OpenSceneNow("empty");
        state.ResumeTiming();
    }
    state.counters["characters"] = double(styles.size());
    state.counters["us_per_character"] =
        benchmark::Counter(double(styles.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
    state.counters["kB_per_character"] = kb;
}
BENCHMARK(BM_Dress107)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CrowdFrame107Headless(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    eng::Engine engine;
    Setup(engine);
    Crowd(engine.activeScene(), Styles());
    for (int f = 0; f < 30; ++f)
        engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.counters["animators"] = double(eng::anim::AnimationSystem::Of(engine).animatorCount());
}
BENCHMARK(BM_CrowdFrame107Headless)->Unit(benchmark::kMicrosecond);

void BM_CrowdFrame107Window(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    vornet::bench::BenchWindow window;
    if (!window.Open(state, "characters bench")) return;
    eng::Engine& engine = window.engine();
    vornet::WindowedDriver& driver = window.driver();
    engine.scenes().Register("crowd", [](eng::Scene& s) {
        eng::GameObject* cam = s.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 4.0f, 14.0f});
        cam->transform().LookAt({0, 0.8f, 4.5f});
        cam->AddComponent<eng::Camera>()->farClip = 200.0f;
        Crowd(s, Styles());
    });
    engine.OpenSceneNow("crowd");
    for (int i = 0; i < 10; ++i)
        driver.Frame();
    const int frames = 120;
    double fps = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
            driver.Frame();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fps = frames / s;
    }
    state.counters["fps"] = fps;
}
BENCHMARK(BM_CrowdFrame107Window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
