/*
 * Shows one notice at a time by sliding a freshly built panel in, holding it and sliding it out.
 * OnDispUI builds the panel from the template list and starts the sequence; Update then feeds
 * frame time to Step, which advances TaskIndex from 1 to 3 and back to 0. The variable scale is
 * the slide's progress from 0 to 1, and Place turns it into a position. The panel's existence is
 * what marks the banner as busy, so destroying it opens the way for the next request.
 */
#include "src/player/NoticeUI.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"

namespace vornet {

namespace {
constexpr float kSlideRate = 4.0f;  // scale units per second: 0.25 s each way
constexpr float kHoldSeconds = 2.0f;
constexpr float kDrop = -150.0f;
}  // namespace

void NoticeUI::OnDispUI(int no) {
    if (IsActive()) return;
    if (no < 0 || std::size_t(no) >= obj.size() || !obj[std::size_t(no)]) {
        eng::log::Warn("NoticeUI: no notice number {}", no);
        return;
    }
    // The template runs before any state changes, so one that returns null leaves the banner idle.
    eng::GameObject* n = obj[std::size_t(no)](gameObject());
    if (!n) return;
    UIIndex = no;
    CanvasObj = n;
    rt = n->GetComponent<eng::ui::UiRect>();
    scale = 0.0f;
    // Puts the panel at its starting height at once, so it does not wait for the first Step at the
    // position it was built with.
    Place();
    taskcount = 0.0f;
    TaskIndex = 1;
}

void NoticeUI::Update() {
    Step(time().deltaTime);
}

void NoticeUI::Place() {
    // The panel is tested first because rt is a plain pointer that dies with it.
    if (!CanvasObj.get() || !rt) return;
    rt->spec.scale = {1.0f, 1.0f};
    // With the default startPos, y goes from 400 at scale 0 through 325 at 0.5 to 250 at 1. The
    // size stays fixed; scale only moves the panel.
    rt->spec.anchoredPosition = {startPos.x + moveDistance.x, startPos.y + scale * kDrop};
}

void NoticeUI::Step(float dt) {
    switch (TaskIndex) {
        case 1:
            scale += kSlideRate * dt;
            if (scale > 1.0f) {
                scale = 1.0f;
                // SetTask also zeroes taskcount, so the hold is timed from the end of the slide.
                // With dt 0.1 scale runs 0.4, 0.8, then 1.2 cut to 1.
                SetTask(2);
            }
            Place();
            break;
        case 2:
            taskcount += dt;
            if (taskcount > kHoldSeconds) TaskIndex = 3;
            break;
        case 3:
            scale -= kSlideRate * dt;
            Place();
            if (scale < 0.0f) {
                // The panel may already have been destroyed elsewhere; the state is still cleared,
                // so the sequence ends normally.
                if (eng::GameObject* o = CanvasObj.get()) o->scene().Destroy(o);
                CanvasObj.reset();
                // Dropped together with the handle, since the component it points to goes with the
                // panel.
                rt = nullptr;
                scale = 0.0f;
                taskcount = 0.0f;
                TaskIndex = 0;
            }
            break;
        default:
            break;
    }
}

void NoticeUI::Inspect(eng::Inspector& in) const {
    in.Field("TaskIndex", TaskIndex);
    in.Field("UIIndex", UIIndex);
    in.Field("scale", scale);
    in.Field("taskcount", taskcount);
    in.Field("active", IsActive());
}

namespace {

eng::GameObject* BuildNotice(eng::GameObject& banner, const char* name, const char* text,
                             glm::vec4 colour) {
    eng::Scene& scene = banner.scene();
    eng::GameObject& panel = *scene.CreateGameObject(name, &banner.transform());
    eng::ui::RectSpec spec;
    spec.anchorMin = spec.anchorMax = {0.5f, 1.0f};
    spec.pivot = {0.5f, 1.0f};
    spec.sizeDelta = {520.0f, 110.0f};
    panel.AddComponent<eng::ui::UiRect>(spec);
    auto& face = *panel.AddComponent<eng::ui::Image>();
    face.colour = colour;
    face.rounding = 0.2f;
    eng::GameObject& label =
        *scene.CreateGameObject(std::string(name) + "Text", &panel.transform());
    eng::ui::RectSpec full;
    // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole panel, so
    // its size follows the panel's.
    full.anchorMin = {0.0f, 0.0f};
    full.anchorMax = {1.0f, 1.0f};
    full.sizeDelta = {0.0f, 0.0f};
    label.AddComponent<eng::ui::UiRect>(full);
    label.AddComponent<eng::ui::Text>(text, 48.0f, glm::vec4(1.0f));
    return &panel;
}

}  // namespace

eng::GameObject* BuildSaveNotice(eng::GameObject& banner) {
    return BuildNotice(banner, "SaveNotice", "已保存", {0.10f, 0.12f, 0.18f, 0.88f});
}

eng::GameObject* BuildSaveFailedNotice(eng::GameObject& banner) {
    return BuildNotice(banner, "SaveFailedNotice", "未能保存", {0.45f, 0.10f, 0.10f, 0.9f});
}

}  // namespace vornet

namespace vornet {

NoticeUI& AddNoticeBanner(eng::GameObject& banner) {
    if (!banner.GetComponent<eng::ui::UiRect>()) banner.AddComponent<eng::ui::UiRect>();
    banner.AddComponent<eng::ui::Canvas>()->sortingOrder = 20;  // above the HUD and controls
    auto& notice = *banner.AddComponent<NoticeUI>();
    // The order here sets the notice numbers that OnDispUI takes: 0 is the save notice and 1 the
    // failed one.
    notice.obj.push_back(BuildSaveNotice);
    notice.obj.push_back(BuildSaveFailedNotice);
    return notice;
}

}  // namespace vornet
