// The seven conversation menus and the talk's place in the world.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "src/player/PlayerTalk.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkButton.h"
#include "src/player/TalkUI.h"

namespace vornet {

namespace {

// Choice texts by menu number (the menu numbers of PlayerTalk) and choice 0..3; a menu with
// two choices leaves X and Y empty.
constexpr const char* kChoices[TalkUI::kMenuCount][4] = {
    {"打招呼", "跟我来", "停下", "再见"},                     // 0 a student, the cat
    {"加入社团", "再见", "", ""},                             // 1 a club leader
    {"打招呼", "再见", "", ""},                               // 2 a teacher
    {"亲吻", "跟我来", "停下", "再见"},                       // 3 the lover
    {"挑衅", "再见", "", ""},                                 // 4 an officer
    {"打招呼", "再见", "", ""},                               // 5 a staff member
    {"打招呼", "再见", "买礼物 500 RMB", "买礼物 1000 RMB"},  // 6 the store clerk
};
static_assert(sizeof(kChoices) / sizeof(kChoices[0]) == TalkUI::kMenuCount);

// The badges wear the colours of the on-screen A, B, X and Y buttons.
constexpr const char* kBadges[4] = {"A", "B", "X", "Y"};
// Indexed by choice number together with kBadges, so both arrays must keep the same order: choice
// 2 wears an "X" on blue.
const glm::vec4 kBadgeColours[4] = {{0.25f, 0.65f, 0.35f, 1.0f},
                                    {0.75f, 0.25f, 0.25f, 1.0f},
                                    {0.25f, 0.45f, 0.8f, 1.0f},
                                    {0.85f, 0.7f, 0.2f, 1.0f}};
const glm::vec4 kPanel{0.10f, 0.12f, 0.18f, 0.88f}, kButtonFace{0.20f, 0.24f, 0.34f, 1.0f};
const glm::vec4 kRing{1.0f, 1.0f, 1.0f, 0.35f};

// Reference sizes at scale 1; the whole menu grows when a button would be under kMinimumMm.
constexpr float kWidth = 440.0f, kButtonHeight = 120.0f, kGap = 14.0f, kPadding = 20.0f;
// The least height a button may have on the display, in millimetres. BuildTalkMenu turns it into
// canvas units with the screen's density.
constexpr float kMinimumMm = 9.5f;
constexpr float kTextSize = 44.0f, kBadgeTextSize = 46.0f;

// Makes a child of `parent` in the parent's own scene and gives it a rect. The panel, buttons,
// badges and labels of a menu are all made through here.
eng::GameObject& Element(eng::GameObject& parent, const std::string& name,
                         const eng::ui::RectSpec& spec) {
    eng::GameObject& g = *parent.scene().CreateGameObject(name, &parent.transform());
    g.AddComponent<eng::ui::UiRect>(spec);
    return g;
}

// The text takes no hits, so a press on the words or on a badge's letter lands on the button
// underneath.
eng::ui::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                     float size, const eng::ui::RectSpec& spec) {
    auto& t = *Element(parent, name, spec).AddComponent<eng::ui::Text>(text, size);
    t.raycastTarget = false;
    return t;
}

}  // namespace

// An index out of range gives "" instead of reading past the table, so a caller can test the first
// character without checking its numbers. A null pointer is never returned.
const char* TalkChoiceText(int menu, int choice) {
    if (menu < 0 || menu >= TalkUI::kMenuCount || choice < 0 || choice > 3) return "";
    return kChoices[menu][choice];
}

// Builds one menu as a column of buttons under `holder` and returns its panel, or nullptr when
// `no` has no choices. `screen` is in pixels and `ppmm` is pixels per millimetre; together they
// set the size.
eng::GameObject* BuildTalkMenu(eng::GameObject& holder, int no, glm::vec2 screen, float ppmm) {
    int count = 0;
    // Counts up to the first empty text, so the filled choices of a menu must come first in its
    // row. Menu 1 gives 2, menu 6 gives 4, and an unknown number gives 0.
    while (count < 4 && *TalkChoiceText(no, count))
        ++count;
    if (count == 0) return nullptr;
    const float k = eng::ui::CanvasScale(screen, 0.5f);
    // Millimetres times density gives pixels, and dividing by k gives canvas units. With 16 pixels
    // per mm and k = 1, 9.5 mm needs 152 units, so f becomes about 1.27. A density that is zero,
    // negative or not finite falls back to the normal height and f stays 1.
    const float minUnits =
        std::isfinite(ppmm) && ppmm > 0.0f && k > 0.0f ? kMinimumMm * ppmm / k : kButtonHeight;
    const float f = std::max(1.0f, minUnits / kButtonHeight);
    const float w = kWidth * f, h = kButtonHeight * f, gap = kGap * f, pad = kPadding * f;

    eng::ui::RectSpec panelSpec;
    // Buttons, the gaps between them and padding at both ends: at scale 1, four choices take 480 +
    // 42 + 40 = 562 units and two take 294.
    panelSpec.sizeDelta = {w, count * h + (count - 1) * gap + 2 * pad};
    eng::GameObject& panel = Element(holder, "TalkMenu" + std::to_string(no), panelSpec);
    auto& face = *panel.AddComponent<eng::ui::Image>();
    face.colour = kPanel;
    face.rounding = 0.08f;
    face.raycastTarget = false;

    for (int i = 0; i < count; ++i) {
        eng::ui::RectSpec b;
        // Each button hangs from the middle of the panel's top edge, and y grows upwards, so the
        // offsets are negative. At scale 1 button 0 sits at -20 and button 1 at -154.
        b.anchorMin = b.anchorMax = {0.5f, 1.0f};
        b.pivot = {0.5f, 1.0f};
        b.anchoredPosition = {0.0f, -(pad + i * (h + gap))};
        b.sizeDelta = {w - 2 * pad, h};
        const std::string name = "TalkButton" + std::to_string(i);
        eng::GameObject& button = Element(panel, name, b);
        auto& img = *button.AddComponent<eng::ui::Image>();
        img.colour = kButtonFace;
        img.rounding = 0.25f;
        img.ringWidth = 2.0f * f;
        img.ringColour = kRing;
        button.AddComponent<eng::ui::Button>();
        // The button carries the choice index, the same number that TalkChoiceText takes, not a
        // position on screen.
        button.AddComponent<TalkButton>()->no = i;

        // At a height of 120 the badge is 86.4 across. Half of the remainder, 16.8, is its left
        // margin and equals the space above and below it.
        const float badge = h * 0.72f;
        eng::ui::RectSpec bs;
        bs.anchorMin = bs.anchorMax = {0.0f, 0.5f};
        bs.pivot = {0.0f, 0.5f};
        bs.anchoredPosition = {(h - badge) * 0.5f, 0.0f};
        bs.sizeDelta = glm::vec2(badge);
        eng::GameObject& mark = Element(button, name + "Badge", bs);
        auto& disc = *mark.AddComponent<eng::ui::Image>();
        disc.colour = kBadgeColours[i];
        disc.rounding = 0.5f;
        disc.raycastTarget = false;
        eng::ui::RectSpec full;
        full.anchorMin = {0.0f, 0.0f};
        full.anchorMax = {1.0f, 1.0f};
        full.sizeDelta = {0.0f, 0.0f};
        Label(mark, name + "Key", kBadges[i], kBadgeTextSize * f, full);

        eng::ui::RectSpec ts = full;
        // Narrower by h and moved right by half of h, the text box begins where the square around
        // the badge ends and still reaches the button's right edge.
        ts.anchoredPosition = {h * 0.5f, 0.0f};
        ts.sizeDelta = {-h, 0.0f};
        Label(button, name + "Text", TalkChoiceText(no, i), kTextSize * f, ts).alignment =
            eng::ui::TextAnchor::MiddleLeft;
    }
    return &panel;
}

TalkUI& AddTalkToWorld(eng::Scene& scene, TPSPlayer& player) {
    eng::GameObject& canvasObj = *scene.CreateGameObject("TalkUI");
    eng::ui::RectSpec full;
    full.anchorMin = {0.0f, 0.0f};
    full.anchorMax = {1.0f, 1.0f};
    full.sizeDelta = {0.0f, 0.0f};
    canvasObj.AddComponent<eng::ui::UiRect>(full);
    // Above the touch controls (5), so a finger on the menu never reaches a control below it;
    // under the notice banner (20).
    canvasObj.AddComponent<eng::ui::Canvas>()->sortingOrder = 10;
    auto& ui = *canvasObj.AddComponent<TalkUI>();
    // The builders run later, whenever a menu is wanted, so they keep the engine and look the
    // renderer up on each call. A menu is therefore sized for the screen of that moment.
    eng::Engine* engine = &scene.engine();
    // Every entry gets the same builder; the number passed to it picks the menu.
    for (auto& t : ui.obj)
        t = [engine](eng::GameObject& holder, int no) {
            const auto* r = engine->GetSystem<eng::Renderer>();
            const glm::vec2 screen = r ? glm::vec2(r->screenSize()) : eng::ui::kReferenceResolution;
            return BuildTalkMenu(holder, no, screen, r ? r->pixelsPerMm() : 96.0f / 25.4f);
        };
    player.talkui = &ui;
    // A PlayerTalk already on the player is reused, so calling this does not put a second one
    // beside it.
    player.playerTalk = player.GetComponent<PlayerTalk>();
    if (!player.playerTalk) player.playerTalk = player.gameObject().AddComponent<PlayerTalk>();
    return ui;
}

}  // namespace vornet
