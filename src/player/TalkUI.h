#pragma once
#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng::ui {
class UiRect;
}

namespace vornet {

class TPSPlayer;

// The conversation menu holder, on the canvas object "TalkUI". `OnDispUI(no)` builds menu `no`
// (one per talk target kind, see PlayerTalk) at `startPos` and slides it 600 units in from the
// left over 0.25 s; `OffDispUI()` slides it back out the same way and destroys it. Callers
// check `IsActive()` before opening one: a menu is on screen from its creation until the end
// of its slide-out.
class TalkUI : public eng::Component {
  public:
    static constexpr int kMenuCount = 7;
    static constexpr float kSlide = 600.0f;    // reference units
    static constexpr float kSlideRate = 4.0f;  // of the slide per second
    // Builds menu i as a child of the holder and returns it (its UiRect is moved).
    using Template = std::function<eng::GameObject*(eng::GameObject& holder, int no)>;
    std::array<Template, kMenuCount> obj;
    glm::vec3 startPos{-900.0f, -20.0f, 0.0f};
    glm::vec3 moveDistance{0.0f};
    float scale = 0.0f;
    int TaskIndex = 0;  // 0 idle, 1 sliding in, 2 sliding out
    int UIIndex = 0;

    void OnDispUI(int no);
    void OffDispUI() { SetTask(2); }
    bool IsActive() const { return CanvasObj.get() != nullptr; }
    void SetTask(int no) { TaskIndex = no; }
    eng::GameObject* menu() const { return CanvasObj.get(); }

    void Update() override;
    void Step(float dt);
    void Inspect(eng::Inspector& in) const override;

  private:
    void Place();
    eng::Handle<eng::GameObject> CanvasObj;
    eng::Handle<eng::ui::UiRect> rt;
};

// The seven menus: their buttons' texts by menu and choice number (empty: no such choice).
const char* TalkChoiceText(int menu, int choice);

// Builds menu `no` in the game's style: a dark rounded panel of buttons "TalkButton0".. (one
// per choice, each carrying its number, with the A/B/X/Y badge that also chooses it), tall
// enough for a thumb on a phone (`pixelsPerMm` at `screenPixels`).
eng::GameObject* BuildTalkMenu(eng::GameObject& holder, int no, glm::vec2 screenPixels,
                               float pixelsPerMm);

// Makes the canvas "TalkUI" in `scene`, with the holder and the seven menus, and hands it to
// the player (`talkui`).
TalkUI& AddTalkToWorld(eng::Scene& scene, TPSPlayer& player);

}  // namespace vornet
