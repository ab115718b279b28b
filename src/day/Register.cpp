#include "src/day/Register.h"

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"
#include "src/behaviour/DaySeam.h"
#include "src/core/WorldSeams.h"
#include "src/day/ClassRoomClock.h"
#include "src/day/Clock.h"
#include "src/day/ClockDisp.h"
#include "src/day/GameMgr.h"
#include "src/effects/FadeinShader.h"

namespace vornet {
namespace {

// On the school's front wall (its face at z 79.85) over the entrance, under the upper floor's
// eaves, facing south over the yard toward the gathering ground; the chime's speaker
// "ChaimuPos" hangs below it.
constexpr glm::vec3 kSchoolClockPos{-20.0f, 9.5f, 79.75f};

struct ClockParts {
    eng::MeshPtr face = eng::primitives::Cylinder(0.45f, 0.06f, 24);
    eng::MeshPtr hand = eng::primitives::Box({1.0f, 1.0f, 1.0f});
    eng::MaterialPtr faceMat =
        std::make_shared<eng::Material>("ClockFace", glm::vec4(0.95f, 0.95f, 0.9f, 1));
    eng::MaterialPtr handMat =
        std::make_shared<eng::Material>("ClockHand", glm::vec4(0.1f, 0.1f, 0.12f, 1));
};

// A clock face facing the object's forward (+Z), with two hands in front of it turning about
// that axis: in this left-handed world a positive angle about +Z turns a hand clockwise for
// whoever stands in front, so the hand angles of the time read as on any clock. Turn the clock
// object so its forward points at the viewers. Returns the minute and hour hand pivots.
std::pair<eng::GameObject*, eng::GameObject*> AddClockFace(eng::Scene& s, eng::GameObject* clock,
                                                           const ClockParts& parts, float size) {
    eng::GameObject* face = s.CreateGameObject("Face", &clock->transform());
    face->transform().SetLocalEulerAngles({90, 0, 0});
    face->transform().SetLocalScale(glm::vec3(size));
    face->AddComponent<eng::MeshRenderer>(parts.face, parts.faceMat);
    auto hand = [&](const char* name, float length, float width) {
        eng::GameObject* pivot = s.CreateGameObject(name, &clock->transform());
        pivot->transform().SetLocalPosition({0, 0, 0.05f * size});
        eng::GameObject* bar = s.CreateGameObject("Hand", &pivot->transform());
        bar->transform().SetLocalPosition({0, length * 0.5f * size, 0});
        bar->transform().SetLocalScale(glm::vec3(width, length, 0.02f) * size);
        bar->AddComponent<eng::MeshRenderer>(parts.hand, parts.handMat);
        return pivot;
    };
    return {hand("pointerMinutes", 0.4f, 0.04f), hand("pointerHours", 0.26f, 0.06f)};
}

eng::GameObject* UiElement(eng::Scene& s, eng::GameObject* parent, const char* name,
                           const eng::ui::RectSpec& spec) {
    eng::GameObject* g = s.CreateGameObject(name, &parent->transform());
    g->AddComponent<eng::ui::UiRect>(spec);
    return g;
}

eng::ui::RectSpec Spec(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    eng::ui::RectSpec r;
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

void BuildClockHud(eng::Scene& s, ClockDisp& disp) {
    eng::GameObject* canvas = s.CreateGameObject("DayCanvas");
    canvas->AddComponent<eng::ui::Canvas>();
    eng::GameObject* panel =
        UiElement(s, canvas, "ClockPanel", Spec({1, 1}, {1, 1}, {-24, -24}, {460, 96}));
    panel->AddComponent<eng::ui::Image>()->colour = {0.05f, 0.07f, 0.12f, 0.6f};
    eng::GameObject* icon =
        UiElement(s, panel, "WeatherImage", Spec({0, 0.5f}, {0, 0.5f}, {12, 0}, {80, 80}));
    disp.WeatherImage = icon->AddComponent<eng::ui::Image>();
    eng::GameObject* text =
        UiElement(s, panel, "ClockText", Spec({0, 0.5f}, {0, 0.5f}, {104, 0}, {344, 80}));
    auto* t = text->AddComponent<eng::ui::Text>("", 40.0f);
    t->alignment = eng::ui::TextAnchor::MiddleLeft;
    disp.ClockText = t;
}

eng::GameObject* BuildGameOverPanel(eng::Scene& s, GameMgr& mgr) {
    eng::GameObject* canvas = s.CreateGameObject("GameOverCanvas");
    canvas->AddComponent<eng::ui::Canvas>()->sortingOrder = 10;
    eng::ui::RectSpec full;
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    UiElement(s, canvas, "GameOverShade", full)->AddComponent<eng::ui::Image>()->colour = {0, 0, 0,
                                                                                           0.6f};
    eng::GameObject* panel =
        UiElement(s, canvas, "GameOverPanel", Spec({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 460}));
    panel->AddComponent<eng::ui::Image>()->colour = {0.12f, 0.04f, 0.05f, 0.95f};
    UiElement(s, panel, "GameOverText", Spec({0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 120}))
        ->AddComponent<eng::ui::Text>("游戏结束", 72.0f, glm::vec4(0.9f, 0.15f, 0.15f, 1));
    eng::Handle<GameMgr> h(&mgr);
    auto button = [&](const char* name, const char* label, float x, auto onClick) {
        eng::GameObject* b =
            UiElement(s, panel, name, Spec({0.5f, 0}, {0.5f, 0}, {x, 50}, {300, 100}));
        b->AddComponent<eng::ui::Image>()->colour = {0.25f, 0.25f, 0.3f, 1};
        b->AddComponent<eng::ui::Button>()->AddListener([h, onClick] {
            if (h) onClick(*h);
        });
        eng::ui::RectSpec inside = full;
        UiElement(s, b, (std::string(name) + "Text").c_str(), inside)
            ->AddComponent<eng::ui::Text>(label, 44.0f);
    };
    button("ContinueButton", "继续", -170, [](GameMgr& m) { m.ClickContinue(); });
    button("TitleButton", "返回标题", 170, [](GameMgr& m) { m.OnGameOverUIClose(); });
    canvas->SetActive(false);
    return canvas;
}

}  // namespace

void BuildSchoolDay(eng::Scene& scene) {
    eng::GameObject* mgrObj = scene.FindAny("GameMgr");
    if (!mgrObj) mgrObj = scene.CreateGameObject("GameMgr");
    auto* mgr = mgrObj->AddComponent<GameMgr>();

    const ClockParts parts;
    eng::GameObject* school = scene.CreateGameObject("SchoolClock");
    school->transform().SetPositionAndRotation(kSchoolClockPos, eng::math::Euler(0, 180, 0));
    auto* main = school->AddComponent<Clock>();
    auto [minutes, hours] = AddClockFace(scene, school, parts, 2.0f);
    main->pointerMinutes = minutes;
    main->pointerHours = hours;
    eng::GameObject* speaker = scene.FindAny("ChaimuPos");
    mgr->ChaimuPos = speaker ? speaker : school;

    // Every classroom clock of the level copies the main clock's hands.
    std::vector<eng::GameObject*> wallClocks;
    for (auto& o : scene.objects())
        if (o->name().rfind("ClockClass", 0) == 0) wallClocks.push_back(o.get());
    for (eng::GameObject* g : wallClocks) {
        auto* c = g->AddComponent<ClassRoomClock>();
        auto [m, h] = AddClockFace(scene, g, parts, 1.0f);
        c->pointerMinutes = m;
        c->pointerHours = h;
    }

    eng::GameObject* dispObj = scene.CreateGameObject("ClockDisp");
    auto* disp = dispObj->AddComponent<ClockDisp>();
    disp->clockObj = main;
    BuildClockHud(scene, *disp);
    mgr->GameOverCanvas = BuildGameOverPanel(scene, *mgr);

    // The characters read the phase through the world's seam, as the number of its DayPhase.
    WorldSeams::In(scene).dayPhase = [] { return int(GameMgr::state); };
    WorldSeams::In(scene).addMoney = [](int amount) { return GameMgr::AddMoney(amount); };

    // The club-time fade-in is the day machine's Fadein.
    WorldSeams::In(scene).restartFadein = [](eng::GameObject& gameMgr) {
        GameMgr* m = gameMgr.GetComponent<GameMgr>();
        if (!m || !m->Fadein) return;
        m->Fadein->SetEnabled(true);
        m->Fadein->ReStart();
    };
}

}  // namespace vornet
