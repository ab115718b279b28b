// Writing and reading a full save record: the JSON form plus the store write or read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "src/core/GameStores.h"
#include "src/core/SaveManager.h"
#include "src/platform/ProcessState.h"

namespace {

// The three benchmarks measure saving, loading and serialising one record, and each builds a
// Folder ahead of its timed loop, so that setup and filling stay out of the figures. The
// constructor goes in a fixed order: it creates a fresh temporary directory, opens the stores on
// it, initialises the save manager and then fills the record reached through m_data. The loops all
// work on that one state.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp writes the unique suffix over the trailing XXXXXX in place, so it needs a
        // writable string.
        std::string t = (std::filesystem::temp_directory_path() / "vornet-bench-XXXXXX").string();
        path = mkdtemp(t.data());
        vornet::GameStores::Open(path);
        eng::log::SetConsoleEnabled(false);
        vornet::SaveManager::Init();
        // A record from a played game: every place taken, names with Chinese characters.
        auto& d = *vornet::SaveManager::m_data;
        d.FemaleName = "山田花子";
        d.MaleName = "佐藤翔太";
        for (int i = 0; i < 128; ++i)
            d.StudentPos[i] = vornet::Vector3Sim(i * 1.37f, 0.68f, -i * 2.11f);
    }
    ~Folder() {
        vornet::ResetForProcessStart();
        std::filesystem::remove_all(path);
    }
};

void BM_SaveRecord(benchmark::State& state) {
    Folder f;
    for (auto _ : state)
        benchmark::DoNotOptimize(vornet::SaveManager::Save(3));
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    Folder f;
    // One untimed save under the same number gives the loop a record to read.
    vornet::SaveManager::Save(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(vornet::SaveManager::Load(3));
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_RecordToJson(benchmark::State& state) {
    Folder f;
    for (auto _ : state)
        benchmark::DoNotOptimize(vornet::SaveManager::m_data->ToJson());
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
