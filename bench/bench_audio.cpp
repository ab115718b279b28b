// The mixer's cost per output block and the cost of making the game's clips.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/platform/Resources.h"
#include "src/audio/GameClips.h"
#include "src/audio/MusicScore.h"

namespace {

// One SDL callback's worth (1024 stereo frames at 44.1 kHz, 23 ms of sound) with N voices:
// two looping music voices and the rest positional one-shots spread around the listener.
void BM_MixBlock(benchmark::State& state) {
    const int voices = int(state.range(0));
    eng::Mixer m(44100);
    auto music = eng::AudioClip::FromSamples("music", 22050, std::vector<float>(22050 * 4, 0.1f));
    auto sfx = eng::AudioClip::FromSamples("sfx", 22050, std::vector<float>(22050 * 600, 0.1f));
    for (int i = 0; i < voices; ++i) {
        eng::VoiceParams p;
        p.clip = i < 2 ? music : sfx;
        p.loop = i < 2;
        p.spatial = i >= 2;
        p.position = {float(i % 7) - 3.0f, 0.0f, float(i % 5)};
        m.Start(p);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        m.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(m.voiceCount());
}
BENCHMARK(BM_MixBlock)->Arg(2)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_RenderMusicLoop(benchmark::State& state) {
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    eng::Resources::SetGeneratedRoot(VORNET_BENCH_GENERATED);
    for (auto _ : state) {
        auto tracks = vornet::LoadMusicFolder("BGM");
        for (auto& [name, clip] : tracks)
            if (name == "CR2_Beautiful_Day_FULL_Loop")
                benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& n : vornet::clips::EffectNames())
            benchmark::DoNotOptimize(vornet::clips::Effect(n)->samples().data());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
