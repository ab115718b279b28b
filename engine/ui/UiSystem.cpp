/*
 * Flattens the enabled canvases of the persistent and active scenes into one list of nodes in
 * drawing order, and draws, hit tests and answers taps by name from that list. The list is rebuilt
 * by each Layout call, which also writes the computed placement back into the UiRects it passes.
 * BeginFrame turns a press into one of two things: a touch control tracked in held_ until the
 * pointer lifts, or an element remembered in pressed_ that is activated if the release lands on it
 * again. Draw walks the list forwards so that later nodes cover earlier ones, and HitTest walks it
 * backwards to meet the topmost first.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"

namespace eng::ui {

namespace {

ImU32 Col(glm::vec4 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Asks for the component's presence and ignores whether it is enabled. A disabled button therefore
// still counts as the target of a press in HitTest, where Interactable then turns the press down.
bool Clickable(const GameObject& g) {
    return g.GetComponent<Button>() || g.GetComponent<Toggle>() || g.GetComponent<InputField>() ||
           IsTouchControl(g);
}

// Decides what can stop a press. Clickable elements do so even when disabled, while images and
// texts must be enabled and flagged as raycast targets.
bool RaycastTarget(const GameObject& g) {
    if (Clickable(g)) return true;
    if (auto* i = g.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* t = g.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

// Walks the tree depth first and adds a parent before its children, which is what makes the list a
// drawing order. Alpha and the two flags are passed by value, so a group's changes reach its own
// subtree and not its siblings. An inactive object drops its whole subtree.
void Collect(GameObject& g, const Placement& parent, float alpha, bool interactable, bool blocks,
             float k, std::vector<UiSystem::Node>& out) {
    if (!g.activeInHierarchy()) return;
    // An object without a UiRect keeps its parent's placement, so its children lay out as if they
    // hung directly from that parent.
    Placement p = parent;
    if (auto* r = g.GetComponent<UiRect>()) {
        p = Place(r->spec, parent.local, parent);
        r->placement = p;
    }
    // Nested groups can restrict but not restore: 0.5 inside 0.5 gives 0.25, and a flag already
    // false stays false whatever an inner group says.
    if (auto* cg = g.GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
        interactable = interactable && cg->interactable;
        blocks = blocks && cg->blocksRaycasts;
    }
    out.push_back({&g, p, alpha, interactable, blocks, k});
    // Children lay out inside this element's own rectangle.
    Placement inner = p;
    for (Transform* ch : g.transform().children())
        Collect(ch->gameObject(), inner, alpha, interactable, blocks, k, out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine, Renderer* renderer, Input* input)
    : engine_(engine), renderer_(renderer), input_(input) {
    // The callback captures this object, so it has to stay alive for as long as the renderer may
    // call its overlays. The renderer is null in runs without a screen, and nothing is drawn then.
    if (renderer_) renderer_->AddOverlay([this](const OverlayContext& ctx) { Draw(ctx); });
}

glm::vec2 UiSystem::screenSize() const {
    return renderer_ ? glm::vec2(renderer_->screenSize()) : kReferenceResolution;
}

// Although const, this updates the placement of the UiRects it visits. The nodes hold plain
// pointers, so use the list at once and do not keep it while objects may be destroyed. Each call
// walks all the canvas trees.
std::vector<UiSystem::Node> UiSystem::Layout() const {
    std::vector<Canvas*> canvases;
    for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
        for (Canvas* c : s->FindObjectsOfType<Canvas>())
            if (c->enabled() && !c->gameObject().isDestroying()) canvases.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order they were gathered
    // in: those of the persistent scene come first and are drawn beneath those of the active
    // scene.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const glm::vec2 screen = screenSize();
    std::vector<Node> out;
    for (Canvas* c : canvases) {
        // k is the number of screen pixels per canvas unit, so the root rectangle is the screen
        // divided by it: with k = 2, a 3840x2160 screen gives a root of 1920x1080 units.
        const float k = CanvasScale(screen, std::clamp(c->matchWidthOrHeight, 0.0f, 1.0f));
        Placement root;
        root.local = {{0, 0}, screen / k};
        root.canvas = root.local;
        // The canvas object itself fills the screen whatever its own rectangle says.
        GameObject& g = c->gameObject();
        if (auto* r = g.GetComponent<UiRect>()) r->placement = root;
        float alpha = 1.0f;
        bool inter = true, blocks = true;
        // Collect runs for the children alone, so a group on the canvas object itself has to be
        // read here to reach the tree.
        if (auto* cg = g.GetComponent<CanvasGroup>(); cg && cg->enabled()) {
            alpha = cg->alpha;
            inter = cg->interactable;
            blocks = cg->blocksRaycasts;
        }
        out.push_back({&g, root, alpha, inter, blocks, k});
        for (Transform* ch : g.transform().children())
            Collect(ch->gameObject(), root, alpha, inter, blocks, k, out);
    }
    return out;
}

// Works from a fresh layout, so it sees objects moved or hidden since the last draw. Null means
// that no element takes the press, either because nothing is there or because what is there
// refuses it.
GameObject* UiSystem::HitTest(glm::vec2 px) const {
    const glm::vec2 screen = screenSize();
    const std::vector<Node> nodes = Layout();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // A node in a group that does not block raycasts is passed over, and the press can reach
        // whatever lies behind it.
        if (!it->blocksRaycasts || !RaycastTarget(*it->object)) continue;
        if (!it->placement.canvas.Contains(ScreenToCanvas(px, screen, it->canvasScale))) continue;
        // The topmost element takes the press; it goes to it or the nearest clickable parent.
        for (Transform* t = &it->object->transform(); t; t = t->parent()) {
            GameObject& g = t->gameObject();
            if (!Clickable(g)) continue;
            // The clickable parent's own node is needed for the interactable flag it inherits from
            // its groups. If that control is locked the result is null: the press is swallowed and
            // not offered to a parent further up or an element behind.
            const auto self = std::find_if(nodes.begin(), nodes.end(),
                                           [&](const Node& n) { return n.object == &g; });
            if (self == nodes.end() || !self->interactable || !Interactable(g)) return nullptr;
            return &g;
        }
        // A target with no clickable parent, such as a plain background image, also ends the
        // search and so shields what is behind it.
        return nullptr;
    }
    return nullptr;
}

// Reads the component's own flags; the state inherited from groups is in the node and callers
// check it separately. The first component found in this order decides, so a disabled Button makes
// the object refuse even if it also has an enabled Toggle.
bool UiSystem::Interactable(GameObject& g) const {
    if (auto* b = g.GetComponent<Button>()) return b->enabled() && b->interactable;
    if (auto* t = g.GetComponent<Toggle>()) return t->enabled() && t->interactable;
    if (auto* f = g.GetComponent<InputField>()) return f->enabled() && f->interactable;
    if (auto* h = g.GetComponent<HoldButton>()) return h->enabled() && h->interactable;
    if (auto* j = g.GetComponent<Joystick>()) return j->enabled() && j->interactable;
    if (auto* d = g.GetComponent<DragArea>()) return d->enabled() && d->interactable;
    return false;
}

void UiSystem::Activate(GameObject& g) {
    // Activating one element ends the edit in the other focused fields. The target itself is left
    // out, so clicking the field being edited does not interrupt it.
    for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
        for (InputField* f : s->FindObjectsOfType<InputField>())
            if (f->focused && &f->gameObject() != &g) f->EndEdit();
    if (auto* h = g.GetComponent<HoldButton>()) {
        h->Down();  // a tap from a script: pressed and lifted
        h->Up();
    } else if (auto* b = g.GetComponent<Button>())
        b->Click();
    else if (auto* t = g.GetComponent<Toggle>())
        t->Click();
    else if (auto* f = g.GetComponent<InputField>())
        f->focused = true;
}

// The scale belongs to the canvas above the object, so the object is looked up in a full layout.
// One that has no node, being inactive or outside an enabled canvas, gets the pixel position back
// unchanged.
glm::vec2 UiSystem::ToCanvas(glm::vec2 screenPixels, const GameObject& g) const {
    for (const Node& n : Layout())
        if (n.object == &g) return ScreenToCanvas(screenPixels, screenSize(), n.canvasScale);
    return screenPixels;
}

// The entry must be in held_ before TouchMove runs, since that looks it up. Because `last` starts
// at the press point, the closing TouchMove deflects a joystick at once but gives a drag area no
// movement.
void UiSystem::TouchDown(long long id, GameObject& g, glm::vec2 p) {
    held_[id] = {&g, ToCanvas(p, g)};
    if (auto* h = g.GetComponent<HoldButton>()) h->Down();
    TouchMove(id, p);
}

void UiSystem::TouchMove(long long id, glm::vec2 p) {
    auto it = held_.find(id);
    // Pointers that hold no touch control end here, which lets BeginFrame pass on moves without
    // checking first.
    if (it == held_.end()) return;
    GameObject* g = it->second.control.get();
    if (!g || !g->activeInHierarchy()) {
        held_.erase(it);
        return;
    }
    // ToCanvas lays the UI out again, so the placement read just below is up to date.
    const glm::vec2 c = ToCanvas(p, *g);
    if (auto* j = g->GetComponent<Joystick>()) {
        // Without a UiRect the rectangle shrinks to the pointer itself and the joystick gets a
        // zero offset.
        const Rect r =
            g->GetComponent<UiRect>() ? g->GetComponent<UiRect>()->placement.canvas : Rect{c, c};
        const glm::vec2 size = r.max - r.min;
        // The offset is measured from the centre, and the reach is a fraction of the shorter side:
        // radius 0.5 on a 200x300 rectangle gives 100 units. The minimum of 1 keeps the reach from
        // being zero.
        j->Drag(c - (r.min + r.max) * 0.5f, std::max(1.0f, j->radius * std::min(size.x, size.y)));
    }
    if (auto* d = g->GetComponent<DragArea>()) {
        const glm::vec2 delta = c - it->second.last;
        if (delta != glm::vec2(0.0f)) d->Drag(delta);
    }
    // The next delta is measured from here, so the drags add up to the whole movement of the
    // pointer.
    it->second.last = c;
}

void UiSystem::TouchUp(long long id) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    GameObject* g = it->second.control.get();
    // The entry goes before the control is told, so the pointer already counts as free while Up,
    // Release or End runs.
    held_.erase(it);
    if (!g) return;
    if (auto* h = g->GetComponent<HoldButton>()) h->Up();
    if (auto* j = g->GetComponent<Joystick>()) j->Release();
    if (auto* d = g->GetComponent<DragArea>()) d->End();
}

// Presses are handled before moves and releases, so a mouse press and release that arrive in the
// same frame still make a complete click.
void UiSystem::BeginFrame(float) {
    if (!input_) return;
    auto press = [&](long long id, glm::vec2 p) {
        GameObject* g = HitTest(p);
        // Touch controls respond at the press itself; the other elements wait for the release.
        if (g && IsTouchControl(*g)) {
            TouchDown(id, *g, p);
            return;
        }
        // A null is stored too, so the later release finds that the press began on nothing and
        // clicks nothing.
        pressed_[id] = g;
        if (!g)  // a press outside every field ends the edit
            for (Scene* s : {&engine_.persistentScene(), &engine_.activeScene()})
                for (InputField* f : s->FindObjectsOfType<InputField>())
                    if (f->focused) f->EndEdit();
    };
    auto release = [&](long long id, glm::vec2 p) {
        // A pointer belongs to held_ or pressed_ according to where it went down, so lifting from
        // a touch control does not also count as a click.
        if (held_.contains(id)) {
            TouchUp(id);
            return;
        }
        auto it = pressed_.find(id);
        if (it == pressed_.end()) return;
        GameObject* was = it->second.get();
        pressed_.erase(it);
        // A click is a press and release on the same element (dragging off cancels it).
        if (was && HitTest(p) == was) Activate(*was);
    };
    // The left mouse button stands for a finger, so touch controls can be tried on desktop.
    if (input_->GetMouseButtonDown(1)) press(-1, input_->mousePosition());
    // Runs in each frame the button is down, even if the mouse is still; TouchMove ignores it
    // unless a control is held.
    if (input_->GetMouseButton(1)) TouchMove(-1, input_->mousePosition());
    if (input_->GetMouseButtonUp(1)) release(-1, input_->mousePosition());
    for (const input::Touch& t : input_->touches()) {
        if (t.phase == input::Touch::Phase::Began) press(t.id, t.position);
        if (t.phase == input::Touch::Phase::Moved) TouchMove(t.id, t.position);
        if (t.phase == input::Touch::Phase::Ended) release(t.id, t.position);
    }
}

// Searches the active scene before the persistent one. An active match in either scene wins over
// an inactive one, which is why the first inactive match is only remembered until both have been
// searched.
GameObject* UiSystem::FindElement(std::string_view name, bool& active) const {
    GameObject* inactive = nullptr;
    for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()}) {
        if (GameObject* g = s->Find(name); g && Clickable(*g)) {
            active = true;
            return g;
        }
        for (auto& o : s->objects())
            if (o->name() == name && !o->isDestroying() && Clickable(*o) && !inactive)
                inactive = o.get();
    }
    active = false;
    return inactive;
}

// Goes by name and not by position, so an element covered by another can still be tapped.
UiSystem::TapResult UiSystem::Tap(std::string_view name) {
    bool active = false;
    GameObject* g = FindElement(name, active);
    if (!g) {
        // Separates a wrong name from the name of an object that exists but cannot be clicked.
        for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
            if (s->FindAny(name)) return TapResult::NotClickable;
        return TapResult::NotFound;
    }
    if (!active) return TapResult::Inactive;
    // The node carries the interactable flag inherited from the groups above, which the element's
    // own component does not know.
    for (const Node& n : Layout())
        if (n.object == g) {
            if (!n.interactable || !Interactable(*g)) return TapResult::NotInteractable;
            Activate(*g);
            return TapResult::Clicked;
        }
    return TapResult::Inactive;  // active, but not under any enabled canvas
}

// NotClickable here means that the element found is no input field, so a button gives it too. The
// text goes through focus, SetText and EndEdit in the same order as typing on screen does.
UiSystem::TapResult UiSystem::Type(std::string_view name, const std::string& text) {
    bool active = false;
    GameObject* g = FindElement(name, active);
    InputField* f = g ? g->GetComponent<InputField>() : nullptr;
    if (!g) return TapResult::NotFound;
    if (!f) return TapResult::NotClickable;
    if (!active) return TapResult::Inactive;
    if (!f->interactable) return TapResult::NotInteractable;
    f->focused = true;
    f->SetText(text);
    f->EndEdit();
    return TapResult::Clicked;
}

const char* UiSystem::Describe(TapResult r) {
    // There is no default case, so a compiler can warn when a new result has no text. The empty
    // string after the switch covers a value outside the enum.
    switch (r) {
        case TapResult::Clicked:
            return "done";
        case TapResult::NotFound:
            return "no UI element with that name";
        case TapResult::Inactive:
            return "the element is not active";
        case TapResult::NotInteractable:
            return "the element is not interactable";
        case TapResult::NotClickable:
            return "the element is not a button, toggle or input field";
    }
    return "";
}

// Within one node the image comes first, then the toggle box, then text and field, so labels lie
// on top of their own background.
void UiSystem::Draw(const OverlayContext& ctx) {
    ImDrawList* dl = ctx.drawList;
    const glm::vec2 screen = ctx.screenSize;
    // Counts the enabled input fields met in this pass to give each a distinct ImGui id.
    int fieldNo = 0;
    for (const Node& n : Layout()) {
        // A fully faded node is not drawn, but it stays in the layout and can still take a press.
        if (n.alpha <= 0.0f) continue;
        const float k = n.canvasScale;
        // Canvas y grows upwards and screen y downwards, so the top left corner `a` pairs min.x
        // with max.y, and the bottom right corner `b` the reverse.
        const glm::vec2 a =
            CanvasToScreen({n.placement.canvas.min.x, n.placement.canvas.max.y}, screen, k);
        const glm::vec2 b =
            CanvasToScreen({n.placement.canvas.max.x, n.placement.canvas.min.y}, screen, k);
        GameObject& g = *n.object;
        if (auto* img = g.GetComponent<Image>(); img && img->enabled()) {
            ImVec2 lo(a.x, a.y), hi(b.x, b.y);
            const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            // A horizontal fill keeps the left edge and a vertical one the bottom edge. From 100
            // to 300 with a fill of 0.25, the first ends at x = 150 and the second starts at y =
            // 250.
            if (img->fillMethod == Image::Fill::Horizontal) hi.x = lo.x + (hi.x - lo.x) * fill;
            if (img->fillMethod == Image::Fill::Vertical) lo.y = hi.y - (hi.y - lo.y) * fill;
            // A handle of 0 means there is no texture to draw, and the image becomes a plain
            // rounded rectangle in its colour.
            const unsigned tex =
                img->texture && renderer_ ? renderer_->TextureHandle(img->texture) : 0u;
            if (tex)
                dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), lo,
                             hi, ImVec2(0, 0),
                             ImVec2(img->fillMethod == Image::Fill::Horizontal ? fill : 1, 1),
                             Col(img->colour, n.alpha));
            else
                dl->AddRectFilled(
                    lo, hi, Col(img->colour, n.alpha),
                    std::clamp(img->rounding, 0.0f, 0.5f) * std::min(hi.x - lo.x, hi.y - lo.y));
            // The ring follows the rectangle after the fill has cut it. Rounding is a fraction of
            // the shorter side: 0.5 on 200x60 pixels gives a radius of 30, which is fully round
            // ends.
            if (img->ringWidth > 0.0f)
                dl->AddRect(
                    lo, hi, Col(img->ringColour, n.alpha),
                    std::clamp(img->rounding, 0.0f, 0.5f) * std::min(hi.x - lo.x, hi.y - lo.y), 0,
                    img->ringWidth * k);
        }
        // A toggle with no graphic of its own gets a box of at most 48 units at the left edge,
        // centred vertically. At k = 1 a row 80 high leaves 16 above and below it.
        if (auto* t = g.GetComponent<Toggle>(); t && t->enabled() && !t->graphic.get()) {
            const float s = std::min(b.y - a.y, 48.0f * k);
            const ImVec2 lo(a.x, (a.y + b.y - s) * 0.5f), hi(a.x + s, (a.y + b.y + s) * 0.5f);
            dl->AddRectFilled(lo, hi, Col({1, 1, 1, 1}, n.alpha), 4.0f * k);
            if (t->isOn())
                dl->AddRectFilled(ImVec2(lo.x + s * 0.2f, lo.y + s * 0.2f),
                                  ImVec2(hi.x - s * 0.2f, hi.y - s * 0.2f),
                                  Col({0.2f, 0.6f, 0.3f, 1}, n.alpha), 2.0f * k);
        }
        auto drawText = [&](const std::string& text, float size, glm::vec4 colour, TextAnchor align,
                            bool wrap) {
            if (text.empty() || !ctx.font) return;
            if (renderer_) renderer_->RequestGlyphs(text);
            const float px = std::clamp(size, 1.0f, 400.0f) * k;
            // A width of 0 turns wrapping off in ImGui, both when measuring and when drawing; the
            // two calls must agree or the alignment would be wrong.
            const float wrapW = wrap ? b.x - a.x : 0.0f;
            const ImVec2 ts = ctx.font->CalcTextSizeA(px, FLT_MAX, wrapW, text.c_str());
            // The anchor value is read as a cell in a 3x3 grid, row by row: 5 gives column 2 and
            // row 1, which is right aligned at middle height. The order of the enum matters for
            // this.
            const int col = int(align) % 3, row = int(align) / 3;
            const float x = col == 0 ? a.x : col == 1 ? (a.x + b.x - ts.x) * 0.5f : b.x - ts.x;
            const float y = row == 0 ? a.y : row == 1 ? (a.y + b.y - ts.y) * 0.5f : b.y - ts.y;
            dl->AddText(ctx.font, px, ImVec2(x, y), Col(colour, n.alpha), text.c_str(), nullptr,
                        wrapW);
        };
        if (auto* t = g.GetComponent<Text>(); t && t->enabled())
            drawText(t->text, t->fontSize, t->colour, t->alignment, t->wrap);
        if (auto* f = g.GetComponent<InputField>(); f && f->enabled()) {
            ++fieldNo;
            if (f->focused && n.interactable) {
                // ImGui does the editing (and the input method); a borderless window on the field.
                ImGui::SetNextWindowPos(ImVec2(a.x, a.y));
                ImGui::SetNextWindowSize(ImVec2(b.x - a.x, b.y - a.y));
                ImGui::SetNextWindowBgAlpha(0.0f);
                const std::string id = "##field" + std::to_string(fieldNo);
                ImGui::Begin(id.c_str(), nullptr,
                             ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings);
                // The window scale is relative to the base font size, so the edited text matches
                // the size drawText uses: size 32 at k = 1.5 over a base of 24 gives a scale of 2.
                ImGui::SetWindowFontScale(std::clamp(f->fontSize, 1.0f, 400.0f) * k /
                                          ctx.fontBaseSize);
                // ImGui edits a copy, and SetText is called just in the frames where that copy
                // differs from the field.
                std::string edit = f->text();
                ImGui::SetNextItemWidth(-1);
                // Focus is requested while no other item is active; asking in each frame would
                // take it from an item in use.
                if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
                const bool enter = ImGui::InputText(("##in" + id).c_str(), &edit,
                                                    ImGuiInputTextFlags_EnterReturnsTrue);
                if (edit != f->text()) f->SetText(edit);
                ImGui::End();
                // EndEdit comes after SetText, so it sees the final text, and after ImGui::End, so
                // whatever it sets off runs outside this window.
                if (enter) f->EndEdit();
            } else {
                // An empty field shows its placeholder in the same colour at half the alpha.
                const bool empty = f->text().empty();
                drawText(empty ? f->placeholder : f->text(), f->fontSize,
                         empty
                             ? glm::vec4(f->colour.r, f->colour.g, f->colour.b, f->colour.a * 0.5f)
                             : f->colour,
                         TextAnchor::MiddleLeft, false);
            }
        }
    }
}

}  // namespace eng::ui
