// The talk as the console reads it (`talk`: the target, its label, the menu and its buttons)
// and `talk open OBJECT MENU`, which opens a conversation menu against any object, as the Y
// control does with a marked target: it reaches the menus whose characters (officers, club
// leaders, the staff and the store clerk) are not in the town yet.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/ui/Elements.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/appearance/NpcModel.h"
#include "src/player/PlayerTalk.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkButton.h"
#include "src/player/TalkUI.h"

namespace vornet {
namespace {

using Json = Console::Json;

TPSPlayer* PlayerOf(eng::Engine& engine) {
    eng::GameObject* g = engine.FindWithTag("Player");
    return g ? g->GetComponent<TPSPlayer>() : nullptr;
}

Json Buttons(const eng::GameObject& menu) {
    Json list = Json::array();
    std::vector<TalkButton*> buttons;
    menu.GetComponentsInChildren(buttons);
    for (const TalkButton* b : buttons) {
        const auto* text = b->gameObject().GetComponentInChildren<eng::ui::Text>();
        // The choice text is the button's last text (the first is its A/B/X/Y badge).
        std::vector<eng::ui::Text*> texts;
        b->gameObject().GetComponentsInChildren(texts);
        if (!texts.empty()) text = texts.back();
        list.push_back(
            {{"name", b->gameObject().name()}, {"no", b->no}, {"text", text ? text->text : ""}});
    }
    return list;
}

Json Read(TPSPlayer& p) {
    Json j = Json::object();
    const PlayerTalk* talk = p.playerTalk.get();
    const TalkUI* ui = p.talkui.get();
    const eng::GameObject* target = talk ? talk->GetTalkingObj() : nullptr;
    j["target"] = target ? Json(target->name()) : Json();
    // How the target answers: its model's base-layer state ("Aisatsu0" the bow back,
    // "Aisatsu1" the lover's farewell), null without an animated model.
    const auto* model = target ? target->GetComponent<NpcModel>() : nullptr;
    const auto* a = model ? model->GetAnimator<eng::anim::Animator>() : nullptr;
    j["answer"] = a && a->ready() ? Json(std::string(a->CurrentStateName(0))) : Json();
    j["kind"] = talk ? EnumName(talk->kind) : "None";
    j["marked"] = talk && talk->TalkCollisionF;
    j["label"] = talk && talk->IsArrowDisp() ? Json(talk->labelText()) : Json();
    j["UIIndex"] = talk ? talk->GetUIIndex() : 0;
    j["bTalkF"] = p.bTalkF;
    j["open"] = ui && ui->IsActive();
    const eng::GameObject* menu = ui ? ui->menu() : nullptr;
    j["menu"] = menu ? Json(ui->UIIndex) : Json();
    j["TaskIndex"] = ui ? ui->TaskIndex : 0;
    j["buttons"] = menu ? Buttons(*menu) : Json::array();
    return j;
}

}  // namespace

void RegisterTalkCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    console.RegisterPath("talk", [&engine](const auto& arg) -> std::optional<Json> {
        if (arg) return std::nullopt;
        TPSPlayer* p = PlayerOf(engine);
        return p ? Read(*p) : Json();
    });
    console.RegisterCommand("talk", [&engine](const auto& args, std::string_view) {
        const char* usage = "usage: talk open OBJECT MENU (MENU 0..6)";
        if (args.size() != 3 || args[0] != "open") return Console::Result::Error(usage);
        const std::string& m = args[2];
        if (m.size() != 1 || m[0] < '0' || m[0] >= '0' + TalkUI::kMenuCount)
            return Console::Result::Error(usage);
        TPSPlayer* p = PlayerOf(engine);
        PlayerTalk* talk = p ? p->playerTalk.get() : nullptr;
        TalkUI* ui = p ? p->talkui.get() : nullptr;
        if (!talk || !ui) return Console::Result::Error("talk: this scene has no talk");
        eng::GameObject* target = engine.FindAny(args[1], true);
        if (!target) return Console::Result::Fail("talk: no object '" + args[1] + "'");
        if (ui->IsActive()) return Console::Result::Fail("talk: a menu is already open");
        talk->DispArrow(*target, *target, m[0] - '0');
        talk->DeleteArrow();
        p->bTalkF = true;
        ui->OnDispUI(talk->GetUIIndex());
        return Console::Result::Ok(true);
    });
}

}  // namespace vornet
