// Animation of the whole school: 107 humanoids of 29 bones, each with the two-layer test
// controller blending idle, walk and run on "speed" (changing every frame), two hand IK
// effectors and one eight-bone spring tail.
//   BM_AnimationCpu     the animation phase (state machines, events, sampling, blending, IK,
//                       springs, bone transforms) plus one bone palette per character
//   BM_HandWrittenPose  the raw floor: the same two clips sampled and blended by a plain loop,
//                       local-to-model and the palette, no state machine, no objects
//   BM_Sampling         the sampling job alone, Walk and Run for every character
//   BM_AnimRatio        both timed in one run, and their ratio
//   BM_AnimCrowdWindowed the windowed frame at 1280x720 with all 107 skinned and drawn
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "bench/BenchWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/GltfReader.h"
#include "engine/anim/Jobs.h"
#include "engine/anim/SpringBone.h"
#include "engine/core/Core.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "tools/animfixture/RigFixtures.h"

namespace {

// The headless rigs, the cursor tables and the per-character figures all scale with this count, so
// changing it keeps them consistent with one another.
constexpr int kCharacters = 107;
constexpr float kDt = 1.0f / 60.0f;

// Both vectors are filled in the same loop, so index i is the same rig in each. The pointers do
// not own anything: they are usable only while the scene that BuildCrowd filled stays open.
struct Crowd {
    std::vector<eng::anim::Animator*> animators;
    std::vector<eng::SkinnedMeshRenderer*> bodies;
};

// Needs an open scene, and sets the resource roots before the controller is loaded. The model is
// loaded once and shared by every rig. With alwaysAnimate false the animators keep their default
// culling mode.
Crowd BuildCrowd(eng::Scene& s, bool alwaysAnimate) {
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    auto& sys = eng::anim::AnimationSystem::Of(s.engine());
    auto model = sys.models().LoadFromBytes("bench/Humanoid", vornet::fixtures::HumanoidGlb());
    auto controller = sys.LoadController("anim/AnimTestRig");
    Crowd c;
    for (int i = 0; i < kCharacters; ++i) {
        eng::GameObject* rig = eng::anim::Instantiate(s, *model, "Rig" + std::to_string(i));
        // Rows of eleven, 1.6 apart, with x running from -8 to 8. The row is an integer division
        // made before the cast: i = 106 gives column 7 and row 9, so x = 3.2 and z = 14.4.
        rig->transform().SetPosition({float(i % 11) * 1.6f - 8.0f, 0, float(i / 11) * 1.6f});
        auto* a = rig->AddComponent<eng::anim::Animator>();
        if (alwaysAnimate) a->cullingMode = eng::anim::CullingMode::AlwaysAnimate;
        a->Setup(model, controller);
        for (auto goal : {eng::anim::IkGoal::LeftHand, eng::anim::IkGoal::RightHand}) {
            eng::GameObject* t = s.CreateGameObject("Handle", &rig->transform());
            // The handle is a child of the rig, so this offset is relative to the character and
            // each hand reaches to its own side wherever the rig stands.
            t->transform().SetLocalPosition(
                {goal == eng::anim::IkGoal::LeftHand ? -0.3f : 0.3f, 1.0f, 0.35f});
            a->SetIkTarget(goal, t);
            a->SetIkPositionWeight(goal, 0.7f);
        }
        // The names here and below must match nodes of the fixture model, because the lookups are
        // used directly.
        rig->FindDeep("Tail0")->AddComponent<eng::anim::SpringBone>();
        c.animators.push_back(a);
        c.bodies.push_back(rig->FindDeep("HumanoidBody")->GetComponent<eng::SkinnedMeshRenderer>());
    }
    return c;
}

// Each character's speed wanders through idle, walk and run at its own pace.
void DriveCrowd(Crowd& c, double t) {
    // The sine keeps speed between 0 and 4 with a period of about 9 seconds. All characters share
    // the rate and differ by one radian of phase per index: at t = 0 the first has 2.0 and the
    // second about 3.7.
    for (std::size_t i = 0; i < c.animators.size(); ++i)
        c.animators[i]->SetFloat("speed", 2.0f + 2.0f * float(std::sin(t * 0.7 + double(i))));
}

// The crowd points into the engine's scene, so the engine is declared first and destroyed last.
struct CpuRig {
    eng::Engine engine;
    Crowd crowd;
    std::vector<glm::mat4> palette;
    double t = 0.0;
    CpuRig() {
        engine.scenes().Register("bench", [](eng::Scene&) {});
        engine.OpenSceneNow("bench");
        crowd = BuildCrowd(engine.activeScene(), true);
        engine.Tick(kDt);  // Start calls, the first pose
    }
    // Calls the animation phase directly instead of ticking the engine, which keeps the rest of
    // the frame out of the measurement. Setting the speeds is part of the measured time.
    void Frame() {
        t += kDt;
        DriveCrowd(crowd, t);
        eng::anim::AnimationSystem::Of(engine).Animation(kDt);
        for (auto* r : crowd.bodies) {
            // One buffer serves all characters and each overwrites the one before. As the bodies
            // share a model, the size settles after the first and no further allocation is needed.
            palette.resize(r->bones.size());
            r->BuildPalette(palette);
        }
    }
};

// The floor: per character, Walk and Run sampled with the sampling job's arithmetic written out
// inline, one blend, local to model and the palette, over flat arrays sized once.
struct RawRig {
    eng::anim::ModelAssetPtr model;
    std::shared_ptr<const eng::anim::Clip> walk, run;
    std::vector<std::int16_t> walkBind, runBind;
    // The pose a only ever receives Walk and b only Run; both are reused for every character.
    std::vector<eng::anim::JointPose> a, b;
    std::vector<glm::mat4> models, palette;
    double t = 0.0;
    RawRig() {
        std::string error;
        model = eng::anim::ReadGlb(vornet::fixtures::HumanoidGlb(), "raw", error);
        walk = model->FindClip("Walk");
        run = model->FindClip("Run");
        walkBind = eng::anim::BindClip(*walk, model->skeleton);
        runBind = eng::anim::BindClip(*run, model->skeleton);
        const auto rest = model->skeleton.restPose();
        // Sample writes only the channels its clip has tracks for. The rest pose set here once
        // therefore stays in place for the others, and no reset is needed between characters or
        // frames.
        a.assign(rest.begin(), rest.end());
        b = a;
        models.resize(a.size());
        // Sized by the skin's joints, which are a separate list from the skeleton's joints that
        // size the poses.
        palette.resize(model->skins[0].joints.size());
    }
    static void Sample(const eng::anim::Clip& c, const std::vector<std::int16_t>& bind, float time,
                       std::vector<eng::anim::JointPose>& out) {
        const auto times = c.times();
        const auto values = c.values();
        for (const auto& tr : c.tracks()) {
            const float* k = times.data() + tr.firstKey;
            // i is the upper key of the pair around time, found by a search from the start of the
            // track. With keys at 0, 0.5 and 1.0 and time 0.6 it stops at i = 2, and the weight is
            // 0.1 / 0.5 = 0.2. Past the last key it stays on the final pair.
            std::uint32_t i = 1;
            while (i < tr.keyCount - 1 && k[i] < time)
                ++i;
            const float span = k[i] - k[i - 1];
            // The clamp holds the first or last key's value outside the track's range, and two
            // keys at the same time give weight 0 instead of a division by zero.
            const float w = span > 0 ? std::clamp((time - k[i - 1]) / span, 0.0f, 1.0f) : 0.0f;
            const glm::vec4 v0 = values[tr.firstKey + i - 1], v1 = values[tr.firstKey + i];
            auto& p = out[bind[tr.joint]];
            // Values store a quaternion as x, y, z, w, while the glm constructor takes w first.
            if (tr.path == eng::anim::TrackPath::Rotation)
                p.rotation = glm::normalize(glm::slerp(glm::quat(v0.w, v0.x, v0.y, v0.z),
                                                       glm::quat(v1.w, v1.x, v1.y, v1.z), w));
            else if (tr.path == eng::anim::TrackPath::Translation)
                p.translation = glm::mix(glm::vec3(v0), glm::vec3(v1), w);
            else
                p.scale = glm::mix(glm::vec3(v0), glm::vec3(v1), w);
        }
    }
    void Frame() {
        t += kDt;
        const auto parents = model->skeleton.parents();
        const auto& skin = model->skins[0];
        for (int c = 0; c < kCharacters; ++c) {
            // The same formula as DriveCrowd, so both rigs follow the same speeds.
            const float speed = 2.0f + 2.0f * float(std::sin(t * 0.7 + double(c)));
            // Speed 1.5 or less is pure Walk and 4 is pure Run; speed 2 gives (2 - 1.5) / 2.5 =
            // 0.2. Both clips are sampled whatever the weight.
            const float w = std::clamp((speed - 1.5f) / 2.5f, 0.0f, 1.0f);
            // Both clips use the same fraction of their own length, so they stay in step even if
            // their durations differ: t = 2.25 puts each a quarter of the way through.
            const double phase = std::fmod(t, 1.0);
            Sample(*walk, walkBind, float(phase) * walk->duration(), a);
            Sample(*run, runBind, float(phase) * run->duration(), b);
            for (std::size_t j = 0; j < a.size(); ++j) {
                const auto p = eng::anim::Lerp(a[j], b[j], w);
                const glm::mat4 local = eng::anim::ToMatrix(p);
                // The parent's matrix is read in the same pass that fills it, so a parent must
                // come before its children in the joint order. A negative parent marks a root.
                models[j] = parents[j] < 0 ? local : models[parents[j]] * local;
            }
            for (std::size_t j = 0; j < palette.size(); ++j)
                palette[j] = models[skin.joints[j]] * (*skin.inverseBind)[j];
            benchmark::DoNotOptimize(palette.data());
        }
    }
};

void BM_AnimationCpu(benchmark::State& state) {
    CpuRig rig;
    for (auto _ : state)
        rig.Frame();
    // The inverted rate is elapsed time divided by characters processed, in seconds: 1000 frames
    // in 1.07 s give 1.07 / 107000, or 10 microseconds each.
    state.counters["us_per_character"] =
        benchmark::Counter(double(state.iterations()) * kCharacters,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationCpu)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenPose(benchmark::State& state) {
    RawRig rig;
    for (auto _ : state)
        rig.Frame();
}
BENCHMARK(BM_HandWrittenPose)->Unit(benchmark::kMicrosecond);

// The sampling job alone: Walk and Run of 107 characters a frame, played forwards at their own
// phase, with the key cursors the animator keeps.
void BM_Sampling(benchmark::State& state) {
    RawRig rig;
    const auto rest = rig.model->skeleton.restPose();
    // Characters are at different phases, so each has its own cursor per track; Walk and Run have
    // separate sets because their tracks may differ.
    std::vector<std::vector<std::uint32_t>> walkCursors(
        kCharacters, std::vector<std::uint32_t>(rig.walk->tracks().size(), 0));
    std::vector<std::vector<std::uint32_t>> runCursors(
        kCharacters, std::vector<std::uint32_t>(rig.run->tracks().size(), 0));
    double t = 0.0;
    for (auto _ : state) {
        t += kDt;
        for (int c = 0; c < kCharacters; ++c) {
            // Neighbours are a hundredth of a cycle apart. The phase wraps once a second, so the
            // time handed to a cursor then jumps back to the start of the clip.
            const double phase = std::fmod(t + 0.01 * c, 1.0);
            eng::anim::SamplingJob{rig.walk.get(), rig.walkBind,
                                   rest,           float(phase) * rig.walk->duration(),
                                   rig.a,          walkCursors[c]}
                .Run();
            eng::anim::SamplingJob{rig.run.get(), rig.runBind,
                                   rest,          float(phase) * rig.run->duration(),
                                   rig.b,         runCursors[c]}
                .Run();
            benchmark::DoNotOptimize(rig.a.data());
            benchmark::DoNotOptimize(rig.b.data());
        }
    }
}
BENCHMARK(BM_Sampling)->Unit(benchmark::kMicrosecond);

// Times every call on its own, so a few slow frames barely move the result. For an even count it
// takes the upper of the two middle values, index 300 of 600; frames must be at least 1.
template <class F>
double MedianMs(F&& frame, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_AnimRatio(benchmark::State& state) {
    CpuRig ours;
    RawRig raw;
    double a = 0, b = 0;
    for (auto _ : state) {
        // The two loops run one after the other, not interleaved. The benchmark's own time covers
        // both, so the useful figures are the counters.
        a = MedianMs([&] { ours.Frame(); }, 600);
        b = MedianMs([&] { raw.Frame(); }, 600);
    }
    state.counters["animator_ms"] = a;
    state.counters["handwritten_ms"] = b;
    state.counters["ratio"] = a / b;
    std::cout << "animation of " << kCharacters << " characters: " << a << " ms per frame ("
              << a * 1000.0 / kCharacters << " us each); hand-written pose loop " << b
              << " ms; ratio " << a / b << "\n";
}
// One iteration already holds 1200 frames, and the counters keep only the last iteration's
// medians.
BENCHMARK(BM_AnimRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AnimCrowdWindowed(benchmark::State& state) {
    vornet::bench::BenchWindow window;
    if (!window.Open(state, "anim bench")) return;
    eng::Engine& engine = window.engine();
    vornet::WindowedDriver& driver = window.driver();
    Crowd crowd;
    // The builder fills the local crowd by reference, so crowd must exist before the scene is
    // opened, and DriveCrowd depends on it having run.
    engine.scenes().Register("anim-bench", [&crowd](eng::Scene& s) {
        auto* ground = s.CreateGameObject("Ground");
        ground->AddComponent<eng::MeshRenderer>(
            eng::primitives::Plane(40, 40),
            std::make_shared<eng::Material>("Ground", glm::vec4(0.45f, 0.6f, 0.4f, 1)));
        auto* cam = s.CreateGameObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        cam->transform().SetPosition({0, 9, -9});
        // Aims near the middle of the block, whose rows run from z = 0 to 14.4.
        cam->transform().LookAt({0, 0, 7});
        crowd = BuildCrowd(s, false);
    });
    engine.OpenSceneNow("anim-bench");
    // Warm-up frames, left out of the samples so that first-use work does not count.
    for (int i = 0; i < 5; ++i)
        driver.Frame();
    std::vector<double> ms;
    int drawCalls = 0, visible = 0;
    double t = 0;
    for (auto _ : state) {
        for (int f = 0; f < 240; ++f) {
            // Steps by the same 1/30 s that BenchWindow gives its driver, and runs before the
            // clock starts, so setting speeds is not timed here, unlike in CpuRig.
            DriveCrowd(crowd, t += 1.0 / 30.0);
            const auto t0 = std::chrono::steady_clock::now();
            driver.Frame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            const auto& st = engine.GetSystem<eng::Renderer>()->stats();
            // Both counts are the peak over the run, so they may come from different frames.
            drawCalls = std::max(drawCalls, st.drawCalls);
            visible = std::max(visible, st.visibleObjects);
        }
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["p50_ms"] = median;
    // Derived from the median frame, not the mean: 4 ms gives 250.
    state.counters["fps"] = 1000.0 / median;
    state.counters["draw_calls"] = drawCalls;
    std::cout << "skinned crowd: median frame " << median << " ms (" << 1000.0 / median << " fps), "
              << drawCalls << " draw calls, " << visible << " objects drawn, "
              << eng::anim::AnimationSystem::Of(engine).posesEvaluated() << " poses evaluated\n";
}
BENCHMARK(BM_AnimCrowdWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
