#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Object.h"
#include "src/player/PromptFacts.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
}
}  // namespace eng

namespace vornet {

// The shared working of the three prompt labels beside the A/B/X/Y controls: a new prompt
// shows 0.15 s after the state that chose it began (so labels never flicker), the label hides
// at once while the conversation menu is open and comes back 0.15 s after it closes. The
// concrete labels (`HintText`, `HintTextB`, `HintTextXButton`) give the choice rule, the riding
// text and their field names.
class PromptLabel : public eng::Component {
  public:
    eng::Handle<eng::GameObject> TextObj;  // the label's object, shown or hidden
    // The facts the label chooses from; the player fills it. Empty reads as "nothing applies".
    std::function<PromptFacts()> facts;

    // Queues `text` under number `no` unless the label already shows or waits for `no`.
    void SetTextString(const std::string& text, int no);

    void OnEnable() override;
    void Update() override;
    // One frame of the label with the given facts and frame time (Update calls it).
    void Step(const PromptFacts& f, float dt);

    int no() const { return no_; }
    const std::string& shownText() const { return shown_; }
    bool visible() const;

  protected:
    virtual Prompt Choose(const PromptFacts& f) const = 0;
    virtual const char* RidingText() const = 0;
    void InspectAs(eng::Inspector& in, const char* prefix) const;

  private:
    void Clear();
    void Show();
    eng::ui::Text* TextElement() const;  // the text on TextObj or in its children

    std::string data_;    // text waiting to be shown
    bool flag_ = false;   // a change is waiting
    int no_ = 0;          // number of the prompt shown or waiting, 0 = none
    float count_ = 0.0f;  // seconds the change has waited
    std::string shown_;
};

// The Y prompt.
class HintText : public PromptLabel {
  public:
    void SetYButtonTextString(const std::string& text, int no) { SetTextString(text, no); }
    void Inspect(eng::Inspector& in) const override { InspectAs(in, "Y_"); }

  protected:
    Prompt Choose(const PromptFacts& f) const override { return ChooseYPrompt(f); }
    const char* RidingText() const override { return "(Y) 加速"; }
};

// The B prompt.
class HintTextB : public PromptLabel {
  public:
    void SetBButtonTextString(const std::string& text, int no) { SetTextString(text, no); }
    void Inspect(eng::Inspector& in) const override { InspectAs(in, "B_"); }

  protected:
    Prompt Choose(const PromptFacts& f) const override { return ChooseBPrompt(f); }
    const char* RidingText() const override { return "(B) 出去"; }
};

// The X prompt.
class HintTextXButton : public PromptLabel {
  public:
    void SetXButtonTextString(const std::string& text, int no) { SetTextString(text, no); }
    void Inspect(eng::Inspector& in) const override { InspectAs(in, "X_"); }

  protected:
    Prompt Choose(const PromptFacts& f) const override { return ChooseXPrompt(f); }
    const char* RidingText() const override { return "(X) 返回"; }
};

}  // namespace vornet
