// Debug commands for walking: put a character at a place and send it on an errand there, the
// way the day's routines will. Places are named like the level's lists: `SeatObjList[40]`,
// `WarpPosObjList[3]`, `PoliceObj`, or any object of the scene by name.
#include <charconv>

#include "engine/core/Core.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/VariableMgr.h"
#include "src/world/PositionMgr.h"

namespace vornet {
namespace {

// "NAME[I]" into NAME and I; a plain NAME has no index.
bool SplitIndex(std::string_view text, std::string_view& name, std::optional<int>& index) {
    name = text;
    index.reset();
    const auto open = text.find('[');
    if (open == std::string_view::npos) return !text.empty();
    if (text.back() != ']' || open == 0) return false;
    name = text.substr(0, open);
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size() || v < 0) return false;
    index = v;
    return true;
}

template <class AI>
eng::GameObject* ByIndex(eng::Scene& scene, const char* tag, int index) {
    for (eng::GameObject* g : scene.FindGameObjectsWithTag(tag))
        if (AI* ai = g->GetComponent<AI>(); ai && ai->m_Index == index && !g->isDestroying())
            return g;
    return nullptr;
}

// `student[I]`, `teacher[I]` (character number or class) or an object's name.
eng::GameObject* Character(eng::Scene& scene, std::string_view text) {
    std::string_view name;
    std::optional<int> i;
    if (!SplitIndex(text, name, i)) return nullptr;
    if (i && name == "student") return ByIndex<GirlAI>(scene, "Enemy", *i);
    if (i && name == "teacher") return ByIndex<SenseiAI>(scene, "Sensei", *i < 101 ? *i + 101 : *i);
    return i ? nullptr : scene.FindAny(name, false);
}

eng::GameObject* Place(eng::Scene& scene, std::string_view text) {
    std::string_view name;
    std::optional<int> i;
    if (!SplitIndex(text, name, i)) return nullptr;
    eng::GameObject* mgr = VariableMgr::posmgr.get();
    auto* places = mgr ? mgr->GetComponent<PositionMgr>() : nullptr;
    if (places && name == "PoliceObj" && !i) return places->PoliceObj;
    if (i) {
        PositionMgr::List* list = places ? places->ListByName(name) : nullptr;
        return list && *i < int(list->size()) ? (*list)[std::size_t(*i)] : nullptr;
    }
    return scene.FindAny(name, false);
}

}  // namespace

void RegisterMoveCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    // errand WHO PLACE [SPEED]: walk there (speed 1 walks, 2 walks briskly, 4 runs).
    console.RegisterCommand("errand", [&engine](const auto& args, std::string_view) {
        if (args.size() != 2 && args.size() != 3)
            return Console::Result::Error("errand needs WHO PLACE [SPEED]");
        eng::Scene& scene = engine.activeScene();
        eng::GameObject* who = Character(scene, args[0]);
        AIEngine* ai = who ? who->GetComponent<AIEngine>() : nullptr;
        if (!ai) return Console::Result::Error("errand: no walking character '" + args[0] + "'");
        eng::GameObject* where = Place(scene, args[1]);
        if (!where) return Console::Result::Error("errand: no place '" + args[1] + "'");
        float speed = 1.0f;
        if (args.size() == 3) {
            char* end = nullptr;
            const double v = std::strtod(args[2].c_str(), &end);
            if (!end || *end || !(v > 0.0) || v > 20.0)
                return Console::Result::Error("errand: speed '" + args[2] + "' is not 0..20");
            speed = float(v);
        }
        ai->SetSitFlag(false);
        ai->SetPosFlag(true);
        ai->SetTargetObj(where);
        ai->SetSpeed(speed);
        ai->SetNode(Node::GotoMove);
        return Console::Result::Ok();
    });
    // call WHO OPERATION: a student's State_... operation by name (State_ToClub(true) for the
    // club errand's forced form, SetAINormal); answers what the operation answered.
    console.RegisterCommand("call", [&engine](const auto& args, std::string_view) {
        if (args.size() != 2) return Console::Result::Error("call needs WHO OPERATION");
        eng::GameObject* who = Character(engine.activeScene(), args[0]);
        GirlAI* ai = who ? who->GetComponent<GirlAI>() : nullptr;
        if (!ai) return Console::Result::Error("call: no student '" + args[0] + "'");
        bool changed = false;
        if (!GirlAI::CallState(*ai, args[1], changed))
            return Console::Result::Error("call: no operation '" + args[1] + "'");
        return Console::Result::Ok(changed);
    });
    // put WHO PLACE: the character stands at the place at once.
    console.RegisterCommand("put", [&engine](const auto& args, std::string_view) {
        if (args.size() != 2) return Console::Result::Error("put needs WHO PLACE");
        eng::Scene& scene = engine.activeScene();
        eng::GameObject* who = Character(scene, args[0]);
        if (!who) return Console::Result::Error("put: no character '" + args[0] + "'");
        eng::GameObject* where = Place(scene, args[1]);
        if (!where) return Console::Result::Error("put: no place '" + args[1] + "'");
        WarpCharacter(*who, where->transform().position(), where->transform().rotation());
        return Console::Result::Ok();
    });
}

}  // namespace vornet
