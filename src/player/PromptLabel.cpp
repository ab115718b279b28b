#include "src/player/PromptLabel.h"

#include "engine/core/Core.h"
#include "engine/ui/Elements.h"

namespace vornet {

namespace {
constexpr float kSettleSeconds = 0.15f;
constexpr float kMenuJump = 0.3f;  // past the settle time: the label hides in the same frame
}  // namespace

void PromptLabel::SetTextString(const std::string& text, int no) {
    if (no == no_) return;
    data_ = text;
    flag_ = true;
    no_ = no;
    count_ = 0.0f;
}

void PromptLabel::OnEnable() {
    if (eng::GameObject* o = TextObj.get()) o->SetActive(false);
}

void PromptLabel::Update() {
    Step(facts ? facts() : PromptFacts{}, time().deltaTime);
}

void PromptLabel::Clear() {
    no_ = 0;
    count_ = 0.0f;
    data_.clear();
    flag_ = true;
}

void PromptLabel::Step(const PromptFacts& f, float dt) {
    if (f.talkMenuOpen) {
        if (no_ != 0) {
            Clear();
            count_ = kMenuJump;
        } else {
            count_ += kMenuJump;
        }
    } else if (f.riding) {
        SetTextString(RidingText(), 1);
    } else {
        const Prompt p = Choose(f);
        if (p.no != 0)
            SetTextString(p.text, p.no);
        else if (no_ != 0)
            Clear();
    }
    if (!flag_) return;
    count_ += dt;
    if (count_ > kSettleSeconds) Show();
}

void PromptLabel::Show() {
    shown_ = data_;
    count_ = 0.0f;
    flag_ = false;
    if (eng::ui::Text* t = TextElement()) t->text = shown_;
    if (eng::GameObject* o = TextObj.get()) o->SetActive(no_ != 0);
}

eng::ui::Text* PromptLabel::TextElement() const {
    eng::GameObject* o = TextObj.get();
    if (!o) return nullptr;
    // The label's object is hidden whenever no prompt shows, which is exactly when a new text
    // arrives: the search must look into inactive objects.
    if (auto* t = o->GetComponent<eng::ui::Text>()) return t;
    return o->GetComponentInChildren<eng::ui::Text>(true);
}

bool PromptLabel::visible() const {
    const eng::GameObject* o = TextObj.get();
    return o && o->activeSelf();
}

void PromptLabel::InspectAs(eng::Inspector& in, const char* prefix) const {
    const std::string p = prefix;
    in.Field(p + "TextData", data_);
    in.Field(p + "TextFlag", flag_);
    in.Field(p + "TextNo", no_);
    in.Field(p + "TextCount", count_);
    in.Field("shownText", shown_);
    // What the text element on screen holds.
    const eng::ui::Text* t = TextElement();
    in.Field(p + "Text", t ? t->text : std::string());
    in.Field("visible", visible());
}

}  // namespace vornet
