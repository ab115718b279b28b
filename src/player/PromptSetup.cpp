// The A/B/X/Y prompts of the town: the labels' objects, what they read of the player, and where
// they sit on screen.
//
//   AddPromptsToWorld(scene, player);   // once the touch controls and the talk are built
//
// The labels (src/player/PromptLabel.h) decide what to show and when; this file only gives
// them their facts and a place beside the buttons they describe.
#include "src/player/PromptSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "src/player/PickPoint.h"
#include "src/player/PlayerTalk.h"
#include "src/player/PromptLabel.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkUI.h"
#include "src/player/TouchControls.h"

namespace vornet {

namespace {

constexpr float kGap = 12.0f;          // between the button and its plate, at scale 1
constexpr float kPaddingEms = 0.45f;   // left and right of the text
constexpr float kHeightEms = 1.5f;     // the plate's height
constexpr float kScreenMargin = 8.0f;  // a plate never touches the screen's edge
const glm::vec4 kPlate{0.08f, 0.10f, 0.15f, 0.78f};

// Above the touch controls (5), so a plate is never under a button's face; under the
// conversation menu (10) and the notice banner (20).
constexpr int kCanvasOrder = 6;

template <class Label>
PromptLabel& AddLabel(eng::GameObject& g) {
    return *g.AddComponent<Label>();
}

// Each label, its objects' names, the button it describes and the colour of that button.
struct LabelDef {
    PromptLabel& (*add)(eng::GameObject&);
    const char* object;
    const char* plate;
    const char* text;
    const char* button;
    glm::vec4 ring;
};
// The faces of the on-screen Y, B and X buttons.
const glm::vec4 kYellow{0.85f, 0.7f, 0.2f, 0.9f}, kRed{0.75f, 0.25f, 0.25f, 0.9f},
    kBlue{0.25f, 0.45f, 0.8f, 0.9f};
const LabelDef kLabels[] = {
    {&AddLabel<HintText>, "HintText", "Y_TextObj", "Y_Text", "Button_Y", kYellow},
    {&AddLabel<HintTextB>, "HintTextB", "B_TextObj", "B_Text", "Button_B", kRed},
    {&AddLabel<HintTextXButton>, "HintTextXButton", "X_TextObj", "X_Text", "Button_X", kBlue},
};

eng::GameObject& Element(eng::Scene& scene, const char* name, eng::Transform* parent,
                         const eng::ui::RectSpec& spec) {
    eng::GameObject& g = *scene.CreateGameObject(name, parent);
    g.AddComponent<eng::ui::UiRect>(spec);
    return g;
}

eng::ui::RectSpec Stretched() {
    eng::ui::RectSpec s;
    s.anchorMin = {0.0f, 0.0f};
    s.anchorMax = {1.0f, 1.0f};
    s.sizeDelta = {0.0f, 0.0f};
    return s;
}

}  // namespace

PromptFacts GatherPromptFacts(const TPSPlayer& p) {
    PromptFacts f;
    f.riding = p.IsCar();
    f.vehicleNear = p.bVehicleF && p.VehicleObj.get() != nullptr;
    f.vendingMachine = p.VendingMachineF;
    f.cashRegister = p.CashRegisterF;
    f.dressChange = p.DressChangeF;
    f.seatNear = p.bSitF;
    f.stateIdle = p.GetAnimState() == "idle";
    f.stateCrouch = p.GetAnimState() == "crouch";
    f.hairChange = p.HairChangeF;
    const eng::anim::Animator* a = p.anim.get();
    f.sitting = a && a->GetBool("bSit");
    f.bedNear = p.bBedF;
    // The incinerator and its tasks come with the evidence; until then none is idle.
    f.incineratorIdle = false;
    f.cameraMode = p.bCameraFlag;
    // The pick point reaches no pushable or loose item until grabbing is in the game.
    const PickPoint* pick = p.pickpont.get();
    f.pushing = pick && pick->IsPush();
    f.itemNo = p.WeponNo;
    if (const PlayerTalk* talk = p.playerTalk.get()) {
        talk->FillPromptFacts(f);
    } else {
        const TalkUI* ui = p.talkui.get();
        f.talkMenuOpen = ui && ui->IsActive();
    }
    return f;
}

float PromptTextEms(std::string_view utf8) {
    float ems = 0.0f;
    for (unsigned c : eng::DecodeUtf8(utf8))
        ems += c < 0x80u ? 0.55f : 1.0f;
    return ems;
}

void PromptPlacement::LateUpdate() {
    const auto* renderer = engine().GetSystem<eng::Renderer>();
    const glm::vec2 screen =
        renderer ? glm::vec2(renderer->screenSize()) : eng::ui::kReferenceResolution;
    const float ppmm = renderer ? renderer->pixelsPerMm() : 96.0f / 25.4f;
    const float k = eng::ui::CanvasScale(screen, 0.5f);
    if (!(k > 0.0f)) return;
    const TouchControls* tc = controls.get();
    const float scale = tc ? tc->layoutScale() : 1.0f;
    const float minimum = std::isfinite(ppmm) && ppmm > 0.0f ? minimumTextMm * ppmm / k : 0.0f;
    const float font = std::max(fontSize * scale, minimum);
    for (const Entry& e : entries)
        Place(e, screen / k, font, scale);
}

void PromptPlacement::Place(const Entry& e, glm::vec2 canvas, float font, float scale) const {
    eng::GameObject* label = e.label.get();
    auto* r = label ? label->GetComponent<eng::ui::UiRect>() : nullptr;
    if (!r) return;
    eng::ui::Text* text = e.text.get();
    if (text) text->fontSize = font;
    const float ems = text ? PromptTextEms(text->text) : 0.0f;
    const glm::vec2 size{(ems + 2.0f * kPaddingEms) * font, kHeightEms * font};
    r->spec.pivot = {0.5f, 0.0f};
    r->spec.sizeDelta = size;
    // Without its button (a world without touch controls) the label keeps its last place.
    eng::GameObject* b = e.button.get();
    const auto* br = b ? b->GetComponent<eng::ui::UiRect>() : nullptr;
    if (!br) return;
    const eng::ui::RectSpec& bs = br->spec;
    glm::vec2 at = bs.anchoredPosition + glm::vec2(0.0f, bs.sizeDelta.y * 0.5f + kGap * scale);
    // Centred over the button, but never past the left or right edge of the screen.
    const float centre = bs.anchorMin.x * canvas.x + at.x;
    const float half = size.x * 0.5f + kScreenMargin;
    if (canvas.x > 2.0f * half) at.x += std::clamp(centre, half, canvas.x - half) - centre;
    r->spec.anchorMin = r->spec.anchorMax = bs.anchorMin;
    r->spec.anchoredPosition = at;
}

void PromptPlacement::Inspect(eng::Inspector& in) const {
    // Where each plate was last drawn, in screen pixels from the top left, like the touch
    // controls' rectangles, so a windowed check can compare the two.
    const auto* renderer = engine().GetSystem<eng::Renderer>();
    const glm::vec2 screen =
        renderer ? glm::vec2(renderer->screenSize()) : eng::ui::kReferenceResolution;
    const float k = eng::ui::CanvasScale(screen, 0.5f);
    eng::Inspector::Json rects = eng::Inspector::Json::array();
    for (const Entry& e : entries) {
        const eng::GameObject* g = e.label.get();
        const auto* r = g ? g->GetComponent<eng::ui::UiRect>() : nullptr;
        if (!r) continue;
        // From the label's own rectangle on the full-screen canvas, so it is this frame's
        // place even in a headless run, where the UI is laid out only for taps.
        const eng::ui::Rect c =
            eng::ui::Place(r->spec, {glm::vec2(0.0f), screen / k}, eng::ui::Placement{}).canvas;
        const glm::vec2 a = eng::ui::CanvasToScreen({c.min.x, c.max.y}, screen, k);
        const glm::vec2 z = eng::ui::CanvasToScreen({c.max.x, c.min.y}, screen, k);
        const eng::GameObject* plate = e.plate.get();
        rects.push_back({{"name", g->name()},
                         {"shown", plate && plate->activeSelf()},
                         {"x", a.x},
                         {"y", a.y},
                         {"width", z.x - a.x},
                         {"height", z.y - a.y}});
    }
    in.Field("rects", rects);
}

void AddPromptsToWorld(eng::Scene& scene, TPSPlayer& player) {
    eng::GameObject& canvasObj = Element(scene, "HintCanvas", nullptr, Stretched());
    canvasObj.AddComponent<eng::ui::Canvas>()->sortingOrder = kCanvasOrder;
    auto& placement = *canvasObj.AddComponent<PromptPlacement>();
    eng::GameObject* touch = scene.FindAny("TouchControls");
    placement.controls = touch ? touch->GetComponent<TouchControls>() : nullptr;

    eng::Handle<TPSPlayer> who(&player);
    auto facts = [who] {
        const TPSPlayer* p = who.get();
        return p ? GatherPromptFacts(*p) : PromptFacts{};
    };
    for (const LabelDef& d : kLabels) {
        eng::ui::RectSpec spec;
        spec.anchorMin = spec.anchorMax = {1.0f, 0.0f};
        spec.anchoredPosition = {-300.0f, 600.0f};
        eng::GameObject& g = Element(scene, d.object, &canvasObj.transform(), spec);
        eng::GameObject& plate = Element(scene, d.plate, &g.transform(), Stretched());
        auto& face = *plate.AddComponent<eng::ui::Image>();
        face.colour = kPlate;
        face.rounding = 0.5f;
        face.ringWidth = 3.0f;
        face.ringColour = d.ring;
        face.raycastTarget = false;
        eng::GameObject& t = Element(scene, d.text, &plate.transform(), Stretched());
        auto& text = *t.AddComponent<eng::ui::Text>("", placement.fontSize, glm::vec4(1.0f));
        text.raycastTarget = false;
        // Hidden until a prompt applies; the label shows and hides it from here on.
        plate.SetActive(false);
        PromptLabel& label = d.add(g);
        label.TextObj = &plate;
        label.facts = facts;
        placement.entries.push_back({&g, &plate, &text, scene.FindAny(d.button)});
    }
}

}  // namespace vornet
