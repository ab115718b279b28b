#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/WorldSeams.h"
#include "src/platform/Game.h"

namespace vornet {
namespace {

using Json = Console::Json;

constexpr float kAtPlace = 0.6f;  // metres: a student this near a place stands at it

// An object as the console reads it: its own properties, then every component's fields both
// flat (`student[3].m_Index`) and under the component's name (`student[3].GirlAI.m_Index`).
Json Snapshot(const eng::GameObject& g) {
    Json j = Json::object();
    j["name"] = g.name();
    j["tag"] = g.tag();
    j["layer"] = g.layer();
    j["activeSelf"] = g.activeSelf();
    j["position"] = eng::Inspector::ToJson(g.transform().position());
    j["eulerAngles"] = eng::Inspector::ToJson(g.transform().eulerAngles());
    for (const auto& c : g.components()) {
        eng::Inspector in;
        c->Inspect(in);
        for (auto it = in.fields().begin(); it != in.fields().end(); ++it)
            if (!j.contains(it.key())) j[it.key()] = it.value();
        j[c->TypeName()] = in.fields();
    }
    return j;
}

std::optional<int> IndexArg(const std::optional<std::string>& arg) {
    if (!arg || arg->empty() || arg->size() > 4) return std::nullopt;
    for (char c : *arg)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(*arg);
}

template <class AI>
std::optional<Json> FindCharacter(eng::Engine& engine, const char* tag, int index) {
    for (eng::GameObject* g : engine.activeScene().FindGameObjectsWithTag(tag))
        if (AI* ai = g->GetComponent<AI>(); ai && ai->m_Index == index && !g->isDestroying())
            return Snapshot(*g);
    return Json();
}

}  // namespace

void RegisterWorldCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    console.RegisterPath("student", [&engine](const auto& arg) -> std::optional<Json> {
        auto i = IndexArg(arg);
        if (!i) return std::nullopt;
        return FindCharacter<GirlAI>(engine, "Enemy", *i);
    });
    // The students as a whole: how many are present, how many stand at their own seat, how
    // many have arrived at an eating place, how many stand at their club place dressed for
    // their club (`atClub`), and how many are in each state.
    console.RegisterPath("students", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        int present = 0, seated = 0, eating = 0, atClub = 0;
        Json states = Json::object();
        for (eng::GameObject* g : engine.activeScene().FindGameObjectsWithTag("Enemy")) {
            const GirlAI* ai = g->GetComponent<GirlAI>();
            if (!ai || g->isDestroying() || ai->DeadFlag) continue;
            ++present;
            const std::string name(EnumName(ai->state));
            states[name] = states.value(name, 0) + 1;
            if (glm::distance(g->transform().position(), ai->SeatPos) < kAtPlace) ++seated;
            const eng::GameObject* at = ai->Place();
            if (ai->state == StateType::Eat && at &&
                glm::distance(g->transform().position(), at->transform().position()) < kAtPlace)
                ++eating;
            if (ai->state == StateType::Club && ai->ClubObj &&
                glm::distance(g->transform().position(), ai->ClubObj->transform().position()) <
                    kAtPlace &&
                ai->CostumeNo == GirlAI::ClubCostume(ai->ClubNo, ai->CostumeNo))
                ++atClub;
        }
        return Json{{"present", present},
                    {"seated", seated},
                    {"eating", eating},
                    {"atClub", atClub},
                    {"states", states}};
    });
    // Teachers by their character number (101..106) or by class (0..5).
    console.RegisterPath("teacher", [&engine](const auto& arg) -> std::optional<Json> {
        auto i = IndexArg(arg);
        if (!i) return std::nullopt;
        return FindCharacter<SenseiAI>(engine, "Sensei", *i < 101 ? *i + 101 : *i);
    });
    console.RegisterPath("player", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        eng::GameObject* p = engine.FindWithTag("Player");
        return p ? Snapshot(*p) : Json();
    });
    // The police manager as it stands: whether a crime was discovered, then the fields of
    // whatever components its object "PoliceMgr" carries; null outside the world.
    console.RegisterPath("police", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        eng::GameObject* g = engine.FindAny("PoliceMgr", true);
        if (!g) return Json();
        Json j = Snapshot(*g);
        const WorldSeams* seams = WorldSeams::Of(g->scene());
        j["discovered"] = seams && seams->policeDiscovered;
        return j;
    });
    console.RegisterCommand("teleport", [&engine](const auto& args, std::string_view) {
        if (args.size() != 3) return Console::Result::Error("teleport needs X Y Z");
        glm::vec3 p;
        for (int k = 0; k < 3; ++k) {
            char* end = nullptr;
            double v = std::strtod(args[std::size_t(k)].c_str(), &end);
            if (!end || *end || !std::isfinite(v) || std::fabs(v) > 10000.0)
                return Console::Result::Error("teleport: '" + args[std::size_t(k)] +
                                              "' is not a position");
            p[k] = float(v);
        }
        eng::GameObject* player = engine.FindWithTag("Player");
        if (!player) return Console::Result::Error("teleport: this scene has no player");
        player->transform().SetPosition(p);
        return Console::Result::Ok();
    });
}

}  // namespace vornet
