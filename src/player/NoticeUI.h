#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
namespace ui {
class UiRect;
}
}  // namespace eng

namespace vornet {

// The notice banner that slides in to confirm a save: 0.25 s down by 150 units, 2 s held,
// 0.25 s back up, then gone. Lives on the UI canvas object "Canvas_UI" (the registry's
// `noticeUI`); notice 0 is the save notice, 1 the notice of a save that was not kept. A request
// while a notice is on screen is ignored.
class NoticeUI : public eng::Component {
  public:
    // Builds notice number i as a child of the banner and returns it (its UiRect is moved).
    using Template = std::function<eng::GameObject*(eng::GameObject& banner)>;
    std::vector<Template> obj;
    glm::vec3 startPos{0.0f, 400.0f, 0.0f};
    glm::vec3 moveDistance{0.0f};

    void OnDispUI(int no);
    bool IsActive() const { return CanvasObj.get() != nullptr; }
    void SetTask(int no) {
        TaskIndex = no;
        taskcount = 0.0f;
    }

    void Update() override;
    void Step(float dt);
    void Inspect(eng::Inspector& in) const override;

    int TaskIndex = 0;  // 0 idle, 1 sliding in, 2 holding, 3 sliding out
    int UIIndex = 0;
    float scale = 0.0f;
    float taskcount = 0.0f;

  private:
    void Place();

    eng::Handle<eng::GameObject> CanvasObj;
    eng::ui::UiRect* rt = nullptr;  // valid while CanvasObj lives
};

// The save notices: 0 "已保存" (the record was kept), 1 "未能保存" (it was not).
eng::GameObject* BuildSaveNotice(eng::GameObject& banner);
eng::GameObject* BuildSaveFailedNotice(eng::GameObject& banner);

// Makes `banner` (the world's "Canvas_UI") the notice canvas with the game's notices.
NoticeUI& AddNoticeBanner(eng::GameObject& banner);

}  // namespace vornet
