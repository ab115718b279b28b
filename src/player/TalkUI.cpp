/*
 * Shows one conversation menu at a time as a small state machine driven by Update. OnDispUI builds
 * the menu and starts the slide, Step moves `scale` between 0 and 1, and Place turns it into a
 * position. Closing only changes the task, so a menu closed halfway in turns back from where it
 * is.
 */
#include "src/player/TalkUI.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"

namespace vornet {

void TalkUI::OnDispUI(int no) {
    if (no < 0 || no >= kMenuCount || !obj[std::size_t(no)]) {
        eng::log::Warn("TalkUI: no conversation menu number {}", no);
        return;
    }
    eng::GameObject* m = obj[std::size_t(no)](gameObject(), no);
    if (!m) return;
    UIIndex = no;
    CanvasObj = m;
    rt = m->GetComponent<eng::ui::UiRect>();
    scale = 0.0f;
    Place();
    TaskIndex = 1;
}

void TalkUI::Update() {
    Step(time().deltaTime);
}

void TalkUI::Place() {
    eng::ui::UiRect* r = rt.get();
    if (!r) return;
    r->spec.scale = {1.0f, 1.0f};
    // Halfway in, -900 + 0.5 * 600 gives x = -600; fully in, it is -300.
    r->spec.anchoredPosition = {startPos.x + scale * kSlide, startPos.y + moveDistance.y};
}

void TalkUI::Step(float dt) {
    switch (TaskIndex) {
        case 1:
            scale += kSlideRate * dt;
            if (scale > 1.0f) {
                scale = 1.0f;
                TaskIndex = 0;
            }
            moveDistance.x = scale * kSlide;
            Place();
            break;
        case 2:
            scale -= kSlideRate * dt;
            moveDistance.x = scale * kSlide;
            Place();
            if (scale < 0.0f) {
                if (eng::GameObject* o = CanvasObj.get()) o->scene().Destroy(o);
                // IsActive() reads this handle, so clearing it lets the next menu open.
                CanvasObj.reset();
                rt.reset();
                scale = 0.0f;
                TaskIndex = 0;
            }
            break;
        default:
            break;
    }
}

void TalkUI::Inspect(eng::Inspector& in) const {
    in.Field("TaskIndex", TaskIndex);
    in.Field("UIIndex", UIIndex);
    in.Field("scale", scale);
    in.Field("active", IsActive());
    in.Field("CanvasObj", CanvasObj);
}

}  // namespace vornet
