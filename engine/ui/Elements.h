#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string t, float size = 36.0f, glm::vec4 c = glm::vec4(1.0f))
        : text(std::move(t)), fontSize(size), colour(c) {}
    std::string text;
    float fontSize = 36.0f;  // reference units
    glm::vec4 colour{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    bool raycastTarget = false;
    void Inspect(Inspector& in) const override {
        in.Field("text", text);
        in.Field("fontSize", fontSize);
        in.Field("color", colour);
    }
};

class Image : public Component {
  public:
    enum class Fill { None, Horizontal, Vertical };
    glm::vec4 colour{1.0f};
    TexturePtr texture;
    Fill fillMethod = Fill::None;
    float fillAmount = 1.0f;  // 0..1 of the rectangle, from the left or the bottom
    bool raycastTarget = true;
    float rounding = 0.0f;   // corner radius as a fraction of the smaller side; 0.5 = round
    float ringWidth = 0.0f;  // a border of this width (reference units), 0 for none
    glm::vec4 ringColour{1.0f};
    void Inspect(Inspector& in) const override {
        in.Field("color", colour);
        in.Field("fillAmount", fillAmount);
    }
};

// A clickable element. `clickSound` runs first (the game's interface sound), then every
// onClick callback in the order added.
class Button : public Component {
  public:
    bool interactable = true;
    std::function<void()> clickSound;
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void Click();
    int clickCount() const { return clicks_; }
    void Inspect(Inspector& in) const override {
        in.Field("interactable", interactable);
        in.Field("clickCount", clicks_);
    }

  private:
    int clicks_ = 0;
};

// A switch. `graphic` (a check mark object) is shown while on.
class Toggle : public Component {
  public:
    bool interactable = true;
    Handle<GameObject> graphic;
    std::function<void()> clickSound;
    std::vector<std::function<void(bool)>> onValueChanged;
    bool isOn() const { return on_; }
    // Sets the value; listeners hear of a change only (and not with notify false).
    void SetIsOn(bool on, bool notify = true);
    void Click() {
        if (clickSound) clickSound();
        SetIsOn(!on_);
    }
    void Inspect(Inspector& in) const override {
        in.Field("isOn", on_);
        in.Field("interactable", interactable);
    }

  private:
    bool on_ = false;
};

// Text entry. Windowed runs edit it through ImGui (with the system's input method);
// scripts fill it with `type NAME TEXT`.
class InputField : public Component {
  public:
    bool interactable = true;
    std::string placeholder;
    int characterLimit = 0;  // in characters; 0 = none
    float fontSize = 36.0f;
    glm::vec4 colour{0.1f, 0.1f, 0.1f, 1.0f};
    std::vector<std::function<void(const std::string&)>> onValueChanged, onEndEdit;
    const std::string& text() const { return text_; }
    // Cuts to characterLimit (whole UTF-8 characters) and tells the listeners.
    void SetText(const std::string& t);
    void EndEdit();
    bool focused = false;
    void Inspect(Inspector& in) const override {
        in.Field("text", text_);
        in.Field("interactable", interactable);
    }

  private:
    std::string text_;
};

}  // namespace eng::ui
