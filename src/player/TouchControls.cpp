/*
 * Builds the touch controls and keeps them fitted to the screen. BuildTouchControls makes the
 * canvas, the widgets and one slot for the stick and each button; Layout turns those slots into
 * rects, and Update calls it again when the screen or density changes. Touches travel from the
 * widgets' callbacks into Pad and to whatever player the `player` function returns at that moment.
 * Layout sets the shared scale_, which SlotRect, TopRowShift and the knob's movement then read, so
 * it has to run before them.
 */
#include "src/player/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "src/player/GamePadPolling.h"
#include "src/player/Pad.h"

namespace vornet {

namespace {

// Fractions of the canvas with y growing upwards, so a control anchored at the right or the top
// needs a negative offset to lie inside the screen.
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f}, kTopRight{1.0f, 1.0f};
constexpr float kButton = 150.0f;    // reference units at scale 1
constexpr float kJoystick = 330.0f;  // the stick's whole area
constexpr float kKnob = 130.0f;
constexpr float kCameraTurnPerUnit = 0.01f;
const glm::vec4 kFace{0.12f, 0.14f, 0.20f, 0.45f}, kRing{1.0f, 1.0f, 1.0f, 0.75f};

// The rect starts with default values. Layout fills it in for objects that have a slot; the others
// must set their own spec, as the drag area and the captions do.
eng::GameObject& Element(eng::Scene& scene, const std::string& name, eng::Transform* parent) {
    eng::GameObject& g = *scene.CreateGameObject(name, parent);
    g.AddComponent<eng::ui::UiRect>();
    return g;
}

// Returns the image so that a caller can adjust it further, as the knob does to let touches
// through.
eng::ui::Image& RoundFace(eng::GameObject& g, glm::vec4 colour) {
    auto& img = *g.AddComponent<eng::ui::Image>();
    img.colour = colour;
    img.rounding = 0.5f;
    img.ringWidth = 4.0f;
    img.ringColour = kRing;
    return img;
}

// The caption stretches with its button through its anchors, so it needs no slot. It takes no
// hits, which leaves the press to the button's HoldButton.
void Caption(eng::Scene& scene, eng::GameObject& button, const std::string& text, float size) {
    eng::GameObject& label = Element(scene, button.name() + "Text", &button.transform());
    auto& r = *label.GetComponent<eng::ui::UiRect>();
    r.spec.anchorMin = {0.0f, 0.0f};
    r.spec.anchorMax = {1.0f, 1.0f};
    r.spec.sizeDelta = {0.0f, 0.0f};
    auto& t = *label.AddComponent<eng::ui::Text>(text, size, glm::vec4(1.0f));
    t.raycastTarget = false;
}

}  // namespace

// Finds the stick by looking for a Joystick among the slots, so it does not depend on their order.
// Objects that are gone are skipped.
void TouchControls::SetJoystickVertical(bool on) {
    for (const Slot& s : slots)
        if (eng::GameObject* g = s.object.get())
            if (auto* j = g->GetComponent<eng::ui::Joystick>()) j->verticalEnabled = on;
}

// Rewrites the rect of every slot whose object still exists. The screen and density are stored
// first, because Update compares against them to decide whether to call this again.
void TouchControls::Layout(glm::vec2 screen, float pixelsPerMm) {
    laidOutFor_ = screen;
    laidOutDensity_ = pixelsPerMm;
    const float k = eng::ui::CanvasScale(screen, 0.5f);
    // The smallest control (a button) must keep its millimetres; everything grows together so
    // the clusters keep their shape and never overlap.
    const float minimumUnits = std::isfinite(pixelsPerMm) && pixelsPerMm > 0.0f && k > 0.0f
                                   ? minimumMillimetres * pixelsPerMm / k
                                   : kButton;
    // The scale never drops below 1. With 20 pixels per mm and k = 1, 9 mm needs 180 units, so the
    // scale is 1.2: buttons become 180 wide and the stick 396. A density that cannot be used gives
    // exactly 1.
    scale_ = std::max(1.0f, minimumUnits / kButton);
    // Must come after scale_ is set, since the overlap test measures the controls at the new
    // scale. Dividing by k turns the screen's pixels into canvas units.
    const glm::vec2 topShift = TopRowShift(screen / k);
    for (const Slot& s : slots) {
        eng::GameObject* g = s.object.get();
        if (!g) continue;
        auto* r = g->GetComponent<eng::ui::UiRect>();
        if (!r) continue;
        r->spec.anchorMin = r->spec.anchorMax = s.anchor;
        r->spec.pivot = {0.5f, 0.5f};
        r->spec.anchoredPosition =
            s.position * scale_ + (s.anchor.y >= 1.0f ? topShift : glm::vec2(0));
        r->spec.sizeDelta = glm::vec2(s.size * scale_);
    }
    // The knob has no slot, so it is sized here; its position is set in Update from the stick's
    // value.
    if (eng::GameObject* kn = knob.get())
        if (auto* r = kn->GetComponent<eng::ui::UiRect>())
            r->spec.sizeDelta = glm::vec2(kKnob * scale_);
}

// Repeats the placing done in Layout, so a change to one must be made in the other. At scale 1 on
// a 1920 by 1080 canvas, the share button is centred on (1610, 830) and spans x 1535 to 1685.
eng::ui::Rect TouchControls::SlotRect(const Slot& s, glm::vec2 canvas, glm::vec2 shift) const {
    const glm::vec2 centre = s.anchor * canvas + s.position * scale_ + shift;
    const glm::vec2 half(s.size * scale_ * 0.5f);
    return {centre - half, centre + half};
}

// Returns one shift for the whole top row, so its buttons keep their distance from each other. x
// is zero or negative and y stays zero.
glm::vec2 TouchControls::TopRowShift(glm::vec2 canvas) const {
    // Grown for a dense screen that is not tall enough, the buttons along the top edge would
    // reach down into the thumb clusters anchored at the bottom: they move left along the top
    // until they clear every control below them.
    constexpr float kGap = 20.0f;
    // Rects closer than kGap on both axes count as overlapping. The comparisons are strict, so a
    // gap of exactly 20 units passes, which is what ends the search below.
    auto overlaps = [](const eng::ui::Rect& a, const eng::ui::Rect& b) {
        return a.min.x < b.max.x + kGap && b.min.x < a.max.x + kGap && a.min.y < b.max.y + kGap &&
               b.min.y < a.max.y + kGap;
    };
    glm::vec2 shift{0.0f};
    // Clearing one control can push the row into another further left, so the pass repeats until
    // nothing moves. The slot count bounds the number of rounds.
    for (std::size_t round = 0; round < slots.size(); ++round) {
        bool moved = false;
        for (const Slot& top : slots) {
            if (top.anchor.y < 1.0f) continue;
            for (const Slot& low : slots) {
                if (low.anchor.y >= 1.0f) continue;
                // Recomputed for each pair because `shift` may have changed since the last one.
                // The lower controls never move.
                const eng::ui::Rect t = SlotRect(top, canvas, shift), b = SlotRect(low, canvas, {});
                if (!overlaps(t, b)) continue;
                // Puts the top button's right edge kGap to the left of the lower control. With
                // edges at 1700 and 1650 the row moves 70 units, to 1630. An overlap implies a
                // positive distance, so the row only ever goes left.
                shift.x -= t.max.x - (b.min.x - kGap);
                moved = true;
            }
        }
        if (!moved) break;
    }
    return shift;
}

// Reads the canvas, not shown_, so a call to SetShown shows up here only after the next Update.
bool TouchControls::visible() const {
    const auto* canvas = GetComponent<eng::ui::Canvas>();
    return canvas && canvas->enabled();
}

void TouchControls::Update() {
    // Shown only with a player to steer; the canvas off also stops its hit tests.
    const bool show = shown_ && player && player() != nullptr;
    // Acts only when the state changes. Ending the move and rotation on every hidden frame would
    // also wipe what a game pad writes to the shared Pad.
    if (auto* canvas = GetComponent<eng::ui::Canvas>(); canvas && canvas->enabled() != show) {
        canvas->SetEnabled(show);
        if (!show) {
            // A finger resting on a control when it goes must not leave the player walking.
            Pad::MoveEnd();
            Pad::RotateEnd();
        }
    }
    // Runs while the controls are hidden as well, so they come back with the right size after a
    // change of screen.
    const auto* renderer = engine().GetSystem<eng::Renderer>();
    const glm::vec2 screen =
        renderer ? glm::vec2(renderer->screenSize()) : eng::ui::kReferenceResolution;
    const float density = renderer ? renderer->pixelsPerMm() : 96.0f / 25.4f;
    // Comparing floats exactly is fine here: the stored values are plain copies, so they differ
    // only when the renderer reports something new.
    if (screen != laidOutFor_ || density != laidOutDensity_) Layout(screen, density);
    // The knob follows the finger inside the stick's ring.
    if (eng::GameObject* kn = knob.get())
        if (auto* stick =
                kn->transform().parent()
                    ? kn->transform().parent()->gameObject().GetComponent<eng::ui::Joystick>()
                    : nullptr)
            kn->GetComponent<eng::ui::UiRect>()->spec.anchoredPosition =
                stick->value() * (kJoystick * 0.5f - kKnob * 0.5f) * scale_;
}

void TouchControls::Inspect(eng::Inspector& in) const {
    in.Field("layoutScale", scale_);
    in.Field("minimumMillimetres", minimumMillimetres);
    in.Field("shown", shown_);
    in.Field("visible", visible());
    in.Field("screen", laidOutFor_);
    in.Field("pixelsPerMm", laidOutDensity_);
    // Where each control was last laid out, in screen pixels from the top left, so a check of
    // a real window can look at the drawn pixels there.
    const float k = eng::ui::CanvasScale(laidOutFor_, 0.5f);
    eng::Inspector::Json rects = eng::Inspector::Json::array();
    for (const Slot& s : slots) {
        const eng::GameObject* g = s.object.get();
        const auto* r = g ? g->GetComponent<eng::ui::UiRect>() : nullptr;
        if (!r) continue;
        // This is the rect the UI worked out from the spec, so it shows where the control really
        // ended up.
        const eng::ui::Rect& c = r->placement.canvas;
        // Canvas y grows upwards and screen y downwards, so the top left corner on screen comes
        // from min.x and max.y.
        const glm::vec2 a = eng::ui::CanvasToScreen({c.min.x, c.max.y}, laidOutFor_, k);
        const glm::vec2 b = eng::ui::CanvasToScreen({c.max.x, c.min.y}, laidOutFor_, k);
        rects.push_back({{"name", g->name()},
                         {"x", a.x},
                         {"y", a.y},
                         {"width", b.x - a.x},
                         {"height", b.y - a.y}});
    }
    in.Field("rects", rects);
}

// `player` may return null and is asked again on each press, so the controls can be built before a
// player exists and follow a change of player.
eng::GameObject& BuildTouchControls(eng::Scene& scene, std::function<PadPlayer*()> player) {
    eng::GameObject& canvasObj = *scene.CreateGameObject("TouchControls");
    canvasObj.AddComponent<eng::ui::UiRect>();
    canvasObj.AddComponent<eng::ui::Canvas>()->sortingOrder = 5;
    canvasObj.AddComponent<Pad>();
    auto& controls = *canvasObj.AddComponent<TouchControls>();
    controls.player = player;
    eng::Transform* root = &canvasObj.transform();
    // Wraps a PadPlayer operation in a callback that looks the player up when it runs and does
    // nothing if there is none.
    auto call = [player](void (PadPlayer::*op)()) {
        return [player, op] {
            if (PadPlayer* p = player ? player() : nullptr) (p->*op)();
        };
    };

    // The camera drag area lies under everything on the right of the screen.
    eng::GameObject& drag = Element(scene, "CameraDrag", root);
    {
        auto& r = *drag.GetComponent<eng::ui::UiRect>();
        // Placed by its anchors alone and given no slot, so Layout leaves it be. On a canvas 1920
        // wide it begins at about x = 806.
        r.spec.anchorMin = {0.42f, 0.0f};
        r.spec.anchorMax = {1.0f, 1.0f};
        r.spec.sizeDelta = {0.0f, 0.0f};
        // Fully transparent: nothing is seen, but the area has an image for a finger to hit.
        drag.AddComponent<eng::ui::Image>()->colour = glm::vec4(0.0f);
        auto& area = *drag.AddComponent<eng::ui::DragArea>();
        area.sensitivity = kCameraTurnPerUnit;
        area.onDrag.push_back([](glm::vec2 v) { Pad::Rotate(v); });
        area.onDragEnd.push_back([] { Pad::RotateEnd(); });
    }

    eng::GameObject& stick = Element(scene, "JoyStickL", root);
    RoundFace(stick, kFace);
    auto& joystick = *stick.AddComponent<eng::ui::Joystick>();
    joystick.onMove.push_back([](glm::vec2 v) { Pad::Move(v); });
    joystick.onRelease.push_back([] { Pad::MoveEnd(); });
    // Centred 270 units from both edges with a half size of 165, the stick keeps 105 units clear
    // of the screen's edge at scale 1.
    controls.slots.push_back({&stick, kBottomLeft, {270.0f, 270.0f}, kJoystick});
    eng::GameObject& knob = Element(scene, "JoyStickKnob", &stick.transform());
    // Touches pass through the knob to the stick below it, which holds the Joystick. The knob is a
    // child of the stick, and Update relies on that to find it.
    RoundFace(knob, {1.0f, 1.0f, 1.0f, 0.55f}).raycastTarget = false;
    controls.knob = &knob;

    struct ButtonDef {
        const char* name;
        const char* caption;
        glm::vec2 anchor, position;
        glm::vec4 colour;
        std::function<void()> down, up;
    };
    // The face buttons as on a pad: A at the bottom, B right, X left, Y top, around a centre
    // 270 units in from the bottom-right corner; dash (L) and vision (R) beside them; the item
    // and share buttons at the top right under the clock, away from the thumbs' resting place.
    const glm::vec2 centre{-290.0f, 290.0f};
    // With buttons 150 wide, B's centre is 125 units from the right edge and its rim 50; A has the
    // same margins from the bottom.
    const float spread = 165.0f;
    const ButtonDef defs[] = {
        {"Button_A",
         "A",
         kBottomRight,
         centre + glm::vec2(0, -spread),
         {0.25f, 0.65f, 0.35f, 0.6f},
         [call] {
             Pad::OnPress_A();
             // `call` only makes the callback, and the last pair of brackets runs it at once. In
             // the entries without a Pad call the callback itself is stored.
             call (&PadPlayer::OnJump_A)();
         },
         [] { Pad::OnUp_A(); }},
        {"Button_B",
         "B",
         kBottomRight,
         centre + glm::vec2(spread, 0),
         {0.75f, 0.25f, 0.25f, 0.6f},
         call(&PadPlayer::OnAttack_B),
         {}},
        {"Button_X",
         "X",
         kBottomRight,
         centre + glm::vec2(-spread, 0),
         {0.25f, 0.45f, 0.8f, 0.6f},
         [call] {
             Pad::OnPress_X();
             call (&PadPlayer::OnCrouch_X)();
         },
         [] { Pad::OnUp_X(); }},
        {"Button_Y",
         "Y",
         kBottomRight,
         centre + glm::vec2(0, spread),
         {0.85f, 0.7f, 0.2f, 0.6f},
         [call] {
             Pad::OnPress_Y();
             call (&PadPlayer::OnAisatsu_Y)();
         },
         [] { Pad::OnUp_Y(); }},
        {"Button_L", "L", kBottomRight, centre + glm::vec2(-2.1f * spread, -0.55f * spread), kFace,
         [player] {
             if (PadPlayer* p = player ? player() : nullptr) p->PressDash();
         },
         [player] {
             if (PadPlayer* p = player ? player() : nullptr) p->OffDash();
         }},
        {"Button_R", "R", kBottomRight, centre + glm::vec2(-2.1f * spread, 0.55f * spread), kFace,
         call(&PadPlayer::OnVision), call(&PadPlayer::OffVision)},
        {"Button_Item",
         "道具",
         kTopRight,
         {-130.0f, -250.0f},
         kFace,
         call(&PadPlayer::OnButtonWepon),
         {}},
        {"Button_Share",
         "分享",
         kTopRight,
         {-310.0f, -250.0f},
         kFace,
         call(&PadPlayer::OnClickShare),
         {}},
    };
    for (const ButtonDef& d : defs) {
        eng::GameObject& b = Element(scene, d.name, root);
        RoundFace(b, d.colour);
        auto& hold = *b.AddComponent<eng::ui::HoldButton>();
        // Entries without a release action leave `up` empty. Calling an empty std::function
        // throws, so empty ones are never added.
        if (d.down) hold.onDown.push_back(d.down);
        if (d.up) hold.onUp.push_back(d.up);
        // size() counts bytes, so a Chinese caption gets the smaller size however few characters
        // it has.
        Caption(scene, b, d.caption, std::string(d.caption).size() > 1 ? 40.0f : 64.0f);
        controls.slots.push_back({&b, d.anchor, d.position, kButton});
    }
    // Gives every slot a valid rect before the first Update, which lays out again if the real
    // screen or density differs.
    controls.Layout(eng::ui::kReferenceResolution, 96.0f / 25.4f);
    return canvasObj;
}

}  // namespace vornet
