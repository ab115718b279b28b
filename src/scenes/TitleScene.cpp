#include "src/scenes/TitleScene.h"

#include "engine/core/Core.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"
#include "src/core/SaveData.h"

namespace vornet::scenes {
namespace {

eng::GameObject* Element(eng::Scene& s, eng::GameObject* parent, const char* name, glm::vec2 pos,
                         glm::vec2 size) {
    eng::GameObject* g = s.CreateGameObject(name, &parent->transform());
    eng::ui::RectSpec r;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    g->AddComponent<eng::ui::UiRect>(r);
    return g;
}

// Until the real title screen with its options, slots and missions exists, the title offers
// the one way into the game that needs none of them: a free game in the school town.
void BuildTitle(eng::Scene& s) {
    eng::GameObject* canvas = s.CreateGameObject("TitleCanvas");
    canvas->AddComponent<eng::ui::Canvas>();
    Element(s, canvas, "TitleText", {0, 220}, {1400, 200})
        ->AddComponent<eng::ui::Text>("Vornet Simulator", 110.0f);
    eng::GameObject* button = Element(s, canvas, "FreeGameButton", {0, -120}, {420, 120});
    button->AddComponent<eng::ui::Image>()->colour = {0.2f, 0.45f, 0.8f, 1.0f};
    eng::Engine* engine = &s.engine();
    button->AddComponent<eng::ui::Button>()->AddListener([engine] {
        SaveData::GameMode = 0;
        engine->scenes().LoadScene("world");
    });
    eng::GameObject* label = s.CreateGameObject("FreeGameButtonText", &button->transform());
    eng::ui::RectSpec full;
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    label->AddComponent<eng::ui::UiRect>(full);
    label->AddComponent<eng::ui::Text>("自由模式", 56.0f);
}

}  // namespace

void RegisterTitleScene(eng::Engine& engine) {
    if (!engine.scenes().Has("title")) engine.scenes().Register("title", BuildTitle);
}

}  // namespace vornet::scenes
