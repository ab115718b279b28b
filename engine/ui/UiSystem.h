#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"

namespace eng {
class Engine;
class GameObject;
class Renderer;
class Input;
struct OverlayContext;
}  // namespace eng

namespace eng::ui {

// The engine-wide UI: lays out every Canvas tree, turns mouse clicks and touches into button
// presses, and draws through the renderer's overlay (ImGui draw lists). Layout, hit testing and
// `Tap` work in headless runs too, against a virtual 1920x1080 screen.
class UiSystem : public FrameSystem {
  public:
    UiSystem(Engine& engine, Renderer* renderer, Input* input);

    void BeginFrame(float unscaledDt) override;

    struct Node {
        GameObject* object;
        Placement placement;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        float canvasScale;
    };
    // Every active element in drawing order (canvases by sorting order, parents first).
    std::vector<Node> Layout() const;
    // The element with a click handler (Button, Toggle, InputField) under a screen point, if the
    // topmost element there leads to one that is interactable.
    GameObject* HitTest(glm::vec2 screenPixels) const;

    enum class TapResult { Clicked, NotFound, Inactive, NotInteractable, NotClickable };
    TapResult Tap(std::string_view name);
    TapResult Type(std::string_view name, const std::string& text);
    static const char* Describe(TapResult r);

    glm::vec2 screenSize() const;
    void Draw(const OverlayContext& ctx);

  private:
    GameObject* FindElement(std::string_view name, bool& active) const;
    bool Interactable(GameObject& g) const;
    void Activate(GameObject& g);

    // Fingers (and the mouse, id -1) held on a touch control until they lift.
    struct HeldPointer {
        Handle<GameObject> control;
        glm::vec2 last{0.0f};  // canvas units
    };
    glm::vec2 ToCanvas(glm::vec2 screenPixels, const GameObject& g) const;
    void TouchDown(long long id, GameObject& g, glm::vec2 p);
    void TouchMove(long long id, glm::vec2 p);
    void TouchUp(long long id);

    Engine& engine_;
    Renderer* renderer_;
    Input* input_;
    std::map<long long, Handle<GameObject>>
        pressed_;  // by pointer: -1 the mouse, else the finger id
    std::map<long long, HeldPointer> held_;
};

}  // namespace eng::ui
