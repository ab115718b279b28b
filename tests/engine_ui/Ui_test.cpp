/*
 * Checks UI rectangles against numbers worked out by hand, then drives a real UiSystem through hit
 * tests, taps and typing by name. The layout tests call Place, CanvasScale and the two conversions
 * directly and need no engine. The others share UiFixture, whose SetUp opens an empty scene with
 * one Canvas; Element hangs rects under it, and At turns points counted from the centre into
 * pixels for HitTest. Tap and Type find elements by name and return a result, while callbacks
 * record what reached the widgets.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Elements.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

using namespace eng;
using namespace eng::ui;

TEST(UiLayout, AnchorsPivotPositionAndScalePlaceTheRect) {
    const Rect parent{{0, 0}, {1920, 1080}};
    const Placement root{{0, 0}, {1, 1}, parent, parent};
    struct Case {
        const char* what;
        RectSpec spec;
        Rect want;
    };
    // Canvas y grows upward, so min is the bottom left corner. With equal anchors sizeDelta is the
    // size itself, and the pivot lands on anchor plus position: the top right case ends at 1920 -
    // 10 and 1080 - 10. Anchors that differ make sizeDelta an addition to the parent's size: the
    // stretched case is 1920 - 40 by 1080 - 20, centred, hence 20..1900 and 10..1070.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}}, {{860, 490}, {1060, 590}}},
        {"bottom left corner", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {560, 300}, {1, 1}}, {{40, 40}, {600, 340}}},
        {"top right, pivot top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}}, {{1810, 1020}, {1910, 1070}}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {1, 1}}, {{20, 10}, {1900, 1070}}},
        {"scaled about the pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {2, 0.5f}}, {{960, 540}, {1160, 590}}},
    };
    for (const Case& c : cases) {
        const Placement p = Place(c.spec, parent, root);
        EXPECT_NEAR(p.canvas.min.x, c.want.min.x, 1e-3) << c.what;
        EXPECT_NEAR(p.canvas.min.y, c.want.min.y, 1e-3) << c.what;
        EXPECT_NEAR(p.canvas.max.x, c.want.max.x, 1e-3) << c.what;
        EXPECT_NEAR(p.canvas.max.y, c.want.max.y, 1e-3) << c.what;
    }
}

TEST(UiLayout, ChildrenInheritTheParentsScaleAndCanvasScalesWithTheScreen) {
    const Rect screen{{0, 0}, {1920, 1080}};
    const Placement root{{0, 0}, {1, 1}, screen, screen};
    RectSpec parentSpec;  // 200x200 at the centre, scaled twice
    parentSpec.sizeDelta = {200, 200};
    parentSpec.scale = {2, 2};
    const Placement parent = Place(parentSpec, screen, root);
    RectSpec childSpec;  // its bottom left quarter
    childSpec.anchorMin = {0, 0};
    childSpec.anchorMax = {0.5f, 0.5f};
    childSpec.sizeDelta = {0, 0};
    // The child is laid out in the parent's local rect and takes its scale from the placement
    // passed last. Its local 100x100 becomes 200x200 on the canvas, starting at the scaled
    // parent's corner: 960 - 200 = 760 and 540 - 200 = 340.
    const Placement child = Place(childSpec, parent.local, parent);
    EXPECT_NEAR(child.canvas.min.x, 760, 1e-3);
    EXPECT_NEAR(child.canvas.max.x, 960, 1e-3);
    EXPECT_NEAR(child.canvas.min.y, 340, 1e-3);

    EXPECT_FLOAT_EQ(CanvasScale({1920, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScale({1280, 720}), 2.0f / 3.0f);
    EXPECT_NEAR(CanvasScale({2400, 1080}, 1.0f), 1.0f, 1e-6);  // height match ignores width
    // At scale 2/3, 100 canvas units are 66.67 pixels. The way back has to use the same screen
    // size and scale.
    const glm::vec2 s = CanvasToScreen({100, 100}, {1280, 720}, 2.0f / 3.0f);
    EXPECT_NEAR(s.y, 720 - 66.6667f, 1e-3);  // y flips: canvas up, screen down
    const glm::vec2 back = ScreenToCanvas(s, {1280, 720}, 2.0f / 3.0f);
    EXPECT_NEAR(back.x, 100, 1e-3);
}

namespace {

struct UiFixture : ::testing::Test {
    Engine engine;
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
    void SetUp() override {
        ui = &engine.AddSystem<UiSystem>(engine, nullptr, nullptr);
        engine.scenes().Register("t", [](Scene&) {});
        engine.OpenSceneNow("t");
        canvas = engine.activeScene().CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Anchors and pivot stay at their centred defaults, so pos is the offset from the parent's
    // centre, and a nested element counts from its own parent, not from the canvas.
    GameObject* Element(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* g = engine.activeScene().CreateGameObject(name, &parent->transform());
        RectSpec s;
        s.anchoredPosition = pos;
        s.sizeDelta = size;
        g->AddComponent<UiRect>(s);
        return g;
    }
    // Screen pixels (y down) of a point given in canvas units around the centre.
    static glm::vec2 At(float x, float y) { return {960 + x, 540 - y}; }
};

}  // namespace

TEST_F(UiFixture, HitTestFindsTheTopmostAndRoutesChildrenToTheirButton) {
    GameObject* back = Element("Back", canvas, {0, 0}, {400, 400});
    back->AddComponent<Button>();
    GameObject* front = Element("Front", canvas, {100, 0}, {200, 200});  // later sibling: on top
    front->AddComponent<Button>();
    GameObject* label = Element("FrontLabel", front, {0, 0}, {100, 50});
    label->AddComponent<Text>("开始")->raycastTarget = true;

    // Back covers x -200..200 and Front 0..200, so -150 meets Back alone while 150 lies in both.
    // The points hold for a 1920x1080 screen, where a canvas unit is one pixel.
    EXPECT_EQ(ui->HitTest(At(-150, 0)), back);
    EXPECT_EQ(ui->HitTest(At(150, 0)), front);
    EXPECT_EQ(ui->HitTest(At(100, 0)), front);  // on the label inside the front button
    EXPECT_EQ(ui->HitTest(At(500, 0)), nullptr);

    // A disabled button still ends the search: the answer is null, not Back underneath. It is
    // enabled again before the group is added, so that blocksRaycasts alone explains the fall
    // through to Back.
    front->GetComponent<Button>()->interactable = false;  // takes the press but does nothing
    EXPECT_EQ(ui->HitTest(At(150, 0)), nullptr);
    front->GetComponent<Button>()->interactable = true;
    front->AddComponent<CanvasGroup>()->blocksRaycasts = false;  // lets it through
    EXPECT_EQ(ui->HitTest(At(150, 0)), back);
    front->SetActive(false);
    EXPECT_EQ(ui->HitTest(At(150, 0)), back);
}

TEST_F(UiFixture, TapReachesButtonsAndTogglesByNameAndExplainsRefusals) {
    int clicks = 0, sounds = 0;
    auto* b = Element("OK", canvas, {0, 0}, {100, 50})->AddComponent<Button>();
    b->AddListener([&] { ++clicks; });
    b->clickSound = [&] { ++sounds; };
    auto* t = Element("Mute", canvas, {0, -100}, {100, 50})->AddComponent<Toggle>();
    std::vector<bool> heard;
    t->onValueChanged.push_back([&](bool v) { heard.push_back(v); });
    Element("Plain", canvas, {0, 100}, {10, 10});
    GameObject* hidden = Element("Hidden", canvas, {0, 200}, {10, 10});
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    GameObject* locked = Element("Locked", canvas, {0, 300}, {10, 10});
    locked->AddComponent<Button>();
    // The button itself stays interactable; the group on the same object is what makes Tap refuse.
    locked->AddComponent<CanvasGroup>()->interactable = false;

    using R = UiSystem::TapResult;
    EXPECT_EQ(ui->Tap("OK"), R::Clicked);
    EXPECT_EQ(ui->Tap("Mute"), R::Clicked);
    EXPECT_EQ(ui->Tap("Mute"), R::Clicked);
    EXPECT_EQ(ui->Tap("Nobody"), R::NotFound);
    EXPECT_EQ(ui->Tap("Plain"), R::NotClickable);
    EXPECT_EQ(ui->Tap("Hidden"), R::Inactive);
    EXPECT_EQ(ui->Tap("Locked"), R::NotInteractable);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
    // The toggle starts off, so the first tap reports true and the second false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, TypeFillsInputFieldsWithinTheirLimitAndEndsTheEdit) {
    auto* f = Element("Name", canvas, {0, 0}, {300, 60})->AddComponent<InputField>();
    f->characterLimit = 3;
    std::string ended;
    f->onEndEdit.push_back([&](const std::string& s) { ended = s; });
    // Each of these four characters takes three bytes in UTF-8, so 12 bytes go in and 9 stay. The
    // end-of-edit listener gets the shortened text, not what was typed.
    EXPECT_EQ(ui->Type("Name", "小林一茶"), UiSystem::TapResult::Clicked);
    EXPECT_EQ(f->text(), "小林一");  // whole characters, not bytes
    EXPECT_EQ(ended, "小林一");
    EXPECT_FALSE(f->focused);
    Element("Btn", canvas, {0, 100}, {10, 10})->AddComponent<Button>();
    EXPECT_EQ(ui->Type("Btn", "x"), UiSystem::TapResult::NotClickable);
}
