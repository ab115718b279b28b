// Characters walking errands across the school town: the world frame headless with every
// character in GotoMove to a far place (long paths, crowded doorways), each testing its senses
// (sight of the player and the sweeping body search, with one body counted so the search casts
// its ray), against the raw DetourCrowd + Bullet cost of the same number of agents on the same
// town (DirectCrowd). 107 characters (the school), then 300 and 1000 (extra students from the
// same template) under three settings:
//   library  every agent samples avoidance with DetourCrowd's default settings, senses every
//            frame
//   level3   every agent at our highest quality level, senses every frame
//   bands    quality by distance to the player (AIEngine::kQualityBands: 3, 2, then 1), far
//            characters' senses time-sliced (HumanAI::IsSenseFrame): the game's own setting
//   bands0   the same with no avoidance sampling at all beyond the bands (level 0)
// Besides the frame it prints what the settings cost in walking quality: agents touching
// another (centres nearer than the sum of their radii) per sample, errands finished and given
// up per minute, stuck recoveries per minute, and walks planned per second.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "bench/DirectCrowd.h"
#include "engine/core/Core.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/behaviour/HumanAI.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/WorldScene.h"
#include "src/world/LevelData.h"
#include "src/world/LevelMeshes.h"
#include "src/world/PositionMgr.h"

namespace {

using namespace vornet;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kEyes = 48.0f;
constexpr float kFar = 60.0f;            // errands go at least this far when they can
constexpr float kGiveUpSeconds = 90.0f;  // an errand to a place someone else took

enum class Setting { Library, Level3, Bands, Bands0 };
const char* Name(Setting s) {
    return s == Setting::Library  ? "library"
           : s == Setting::Level3 ? "level3"
           : s == Setting::Bands  ? "bands"
                                  : "bands0";
}

constexpr const char* kPlaceLists[] = {"SeatObjList",
                                       "EatObjList",
                                       "AppearObjList",
                                       "SwimClubPositionList",
                                       "SoccerClubPositionList",
                                       "TennisClubPositionList",
                                       "BasketClubPositionList",
                                       "VolleyClubPositionList",
                                       "KendoClubPositionList",
                                       "MusicClubPositionList",
                                       "LibraryClubPositionList",
                                       "ArtClubPositionList",
                                       "ComputerClubPositionList",
                                       "SienceClubPositionList",
                                       "GardenClubPositionList",
                                       "WarpPosObjList"};

struct Tally {
    long arrivals = 0, givenUp = 0;
};

// What the day's routines will do: a new errand whenever the last one ended, and the senses
// every frame (or on the character's turn).
struct Errands : eng::Component {
    AIEngine* ai = nullptr;
    eng::Transform* head = nullptr;
    const std::vector<eng::GameObject*>* places = nullptr;
    std::mt19937* rng = nullptr;
    Tally* tally = nullptr;
    HumanAI senses;
    int slot = 0;
    bool slice = false;
    float errandSeconds = 0.0f;
    int seen = 0;

    void Update() override {
        errandSeconds += time().deltaTime;
        const bool arrived = ai->GetNode() == Node::Goal && ai->GoalTrigger();
        if (arrived) ++tally->arrivals;
        if (arrived || ai->GetNode() == Node::Normal || errandSeconds > kGiveUpSeconds) {
            if (!arrived && ai->GetNode() != Node::Normal) ++tally->givenUp;
            NewErrand();
        }
        senses.Cal(transform());
        if (slice && !senses.IsSenseFrame(time().frameCount, slot)) return;
        seen += senses.IsLockPlayer(*head, kEyes);
        seen += senses.IsLockShitai(*head, kEyes);
    }
    void NewErrand() {
        eng::GameObject* target = nullptr;
        for (int tries = 0; tries < 8; ++tries) {
            target =
                (*places)[std::uniform_int_distribution<std::size_t>(0, places->size() - 1)(*rng)];
            if (glm::distance(target->transform().position(), transform().position()) > kFar) break;
        }
        ai->SetSitFlag(false);
        ai->SetPosFlag(true);
        ai->SetTargetObj(target);
        ai->SetSpeed(2.0f);
        ai->SetNode(Node::GotoMove);
        errandSeconds = 0.0f;
    }
};

void ResetGame() {
    vornet::ResetForProcessStart();
    eng::log::SetConsoleEnabled(false);
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
}

struct Town {
    eng::Engine engine;
    std::mt19937 rng{11};
    std::vector<eng::GameObject*> places;
    std::vector<Errands*> walkers;
    Tally tally;

    Town(int characters, Setting setting) {
        eng::log::SetConsoleEnabled(false);
        ResetGame();
        scenes::RegisterWorldScene(engine);
        engine.OpenSceneNow("world");
        for (int f = 0; f < 60 * 7; ++f)
            engine.Tick(kDt);  // the spawner brings everyone in
        eng::Scene& s = engine.activeScene();
        auto* mgr =
            VariableMgr::posmgr ? VariableMgr::posmgr->GetComponent<PositionMgr>() : nullptr;
        for (const char* name : kPlaceLists)
            if (PositionMgr::List* l = mgr ? mgr->ListByName(name) : nullptr)
                places.insert(places.end(), l->begin(), l->end());
        std::vector<eng::GameObject*> people = s.FindGameObjectsWithTag("Enemy");
        for (eng::GameObject* t : s.FindGameObjectsWithTag("Sensei"))
            people.push_back(t);
        for (int i = int(people.size()); i < characters; ++i) {
            eng::GameObject* g = engine.prefabs().Instantiate(s, i % 2 ? "Boy" : "Girl");
            g->SetName("Extra" + std::to_string(i));
            eng::GameObject* at =
                places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(rng)];
            WarpCharacter(*g, at->transform().position(), at->transform().rotation());
            people.push_back(g);
        }
        people.resize(std::min<std::size_t>(people.size(), std::size_t(characters)));
        if (setting == Setting::Library) {
            // Slot 3, where our level 3 lives, back to what DetourCrowd sets up by itself.
            dtCrowd* fresh = dtAllocCrowd();
            fresh->init(1, 1.0f, &s.System<eng::NavCrowd>().navMesh()->detour());
            s.System<eng::NavCrowd>().crowd()->setObstacleAvoidanceParams(
                3, fresh->getObstacleAvoidanceParams(3));
            dtFreeCrowd(fresh);
        }
        HumanAI::AddDeadCount();  // one body somewhere: the body search casts its ray
        int slot = 0;
        for (eng::GameObject* g : people) {
            auto* w = g->AddComponent<Errands>();
            w->ai = g->GetComponent<AIEngine>();
            const bool bands = setting == Setting::Bands || setting == Setting::Bands0;
            w->ai->chooseAvoidance = bands;
            if (setting == Setting::Bands0) w->ai->farQuality = 0;
            if (!bands) g->GetComponent<eng::NavMeshAgent>()->SetAvoidanceQuality(3);
            eng::GameObject* head = g->FindDeep("Head");
            w->head = head ? &head->transform() : &g->transform();
            w->places = &places;
            w->rng = &rng;
            w->tally = &tally;
            w->slot = slot++;
            w->slice = bands;
            walkers.push_back(w);
        }
        for (int f = 0; f < 60 * 10; ++f)
            engine.Tick(kDt);  // everyone under way, into the crowded doorways
    }
    void Frame() { engine.Tick(kDt); }

    // Agents whose centre is nearer another's than the sum of their radii.
    int Touching() const {
        std::vector<glm::vec3> at;
        for (const Errands* w : walkers)
            at.push_back(w->transform().position());
        std::sort(at.begin(), at.end(), [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
        int n = 0;
        for (std::size_t i = 0; i < at.size(); ++i)
            for (std::size_t k = i + 1; k < at.size() && at[k].x - at[i].x < 0.6f; ++k)
                n += glm::distance(at[i], at[k]) < 0.6f && std::abs(at[i].y - at[k].y) < 1.0f;
        return n;
    }
    int Recoveries() const {
        int n = 0;
        for (const Errands* w : walkers)
            n += w->GetComponent<eng::NavMeshAgent>()->stuckRecoveries();
        return n;
    }
};

std::filesystem::path DirectCache() {
    return std::filesystem::temp_directory_path() / "vornet-bench-ai-town.nav";
}

// The real town's level for the direct column, with random targets among its places.
struct TownLevel {
    eng::NavGeometry geometry;
    std::vector<glm::vec3> points;
    TownLevel() {
        auto level = world::LoadLevel("world/town");
        if (!level) return;
        geometry = world::NavGeometryOf(*level);
        for (const auto& [name, list] : level->places)
            for (const auto& p : list)
                points.push_back(p.position);
    }
    DirectCrowd::PointFn Picker() const {
        return [this](std::mt19937& r) {
            return points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(r)];
        };
    }
};

template <class T>
double MedianMicros(T& sim, int rounds, int frames) {
    std::vector<double> r;
    for (int k = 0; k < rounds; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            sim.Frame();
        r.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                        .count() /
                    frames);
    }
    std::sort(r.begin(), r.end());
    return r[r.size() / 2];
}

// One walk planned across the town (PlanCorridor's search), between random far places.
void BM_PlanWalk(benchmark::State& state) {
    eng::log::SetConsoleEnabled(false);
    const TownLevel town;
    auto mesh = eng::NavMesh::LoadOrBake(town.geometry, world::TownNavSettings(), DirectCache());
    std::mt19937 r(5);
    dtQueryFilter filter;
    dtPolyRef path[256];
    for (auto _ : state) {
        auto a = mesh->Nearest(town.Picker()(r)), b = mesh->Nearest(town.Picker()(r));
        int n = 0;
        if (a && b)
            mesh->query().findPath(a->poly, b->poly, &a->point.x, &b->point.x, &filter, path, &n,
                                   256);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlanWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Resources::SetRoot(VORNET_BENCH_ASSETS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const TownLevel level;
    std::printf("%6s %8s %10s %10s %6s %9s %10s %10s %9s %9s\n", "count", "setting", "frame us",
                "direct us", "ratio", "touching", "arrive/min", "giveup/min", "stuck/min",
                "plans/s");
    // `--counts=107,300` runs only those counts.
    std::vector<int> counts = {107, 300, 1000};
    for (int i = 1; i < argc; ++i)
        if (std::string_view a = argv[i]; a.starts_with("--counts=")) {
            counts.clear();
            for (std::size_t at = 9; at < a.size();) {
                counts.push_back(std::atoi(a.data() + at));
                const auto comma = a.find(',', at);
                at = comma == std::string_view::npos ? a.size() : comma + 1;
            }
        }
    // `--setting=bands` runs only that setting.
    std::string only;
    for (int i = 1; i < argc; ++i)
        if (std::string_view a = argv[i]; a.starts_with("--setting=")) only = a.substr(10);
    for (int count : counts) {
        DirectCrowd direct(level.geometry, DirectCache(), count, level.Picker(),
                           world::TownNavSettings(), {0.3f, 1.6f, 2.0f});
        const double directUs = MedianMicros(direct, 5, 120);
        for (Setting s : {Setting::Library, Setting::Level3, Setting::Bands, Setting::Bands0}) {
            if (!only.empty() && only != Name(s)) continue;
            Town town(count, s);
            eng::NavCrowd& crowd = town.engine.activeScene().System<eng::NavCrowd>();
            const Tally before = town.tally;
            const long long plans = crowd.pathRequests;
            const int stuck = town.Recoveries();
            const int rounds = 5, frames = 120;
            double us = MedianMicros(town, rounds, frames);
            long touching = 0;
            // A minute of walking for the quality figures.
            const int samples = 120;
            for (int k = 0; k < samples; ++k) {
                for (int f = 0; f < 30; ++f)
                    town.Frame();
                touching += town.Touching();
            }
            const double minutes = (rounds * frames + samples * 30) * kDt / 60.0;
            std::printf("%6d %8s %10.1f %10.1f %6.2f %9.1f %10.1f %10.1f %9.1f %9.1f\n", count,
                        Name(s), us, directUs, us / directUs, double(touching) / samples,
                        (town.tally.arrivals - before.arrivals) / minutes,
                        (town.tally.givenUp - before.givenUp) / minutes,
                        (town.Recoveries() - stuck) / minutes,
                        double(crowd.pathRequests - plans) / (minutes * 60.0));
            std::fflush(stdout);
        }
    }
    benchmark::Shutdown();
    return 0;
}
