#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "src/platform/ProcessState.h"
#include "src/player/PlayerTalk.h"
#include "src/player/PromptFacts.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkButton.h"
#include "src/player/TalkUI.h"

using namespace vornet;

namespace {

TEST(TalkLabel, TextsByKind) {
    struct Case {
        TalkLabelInfo info;
        const char* text;
    };
    const Case cases[] = {
        {{TalkKind::Student, "冈本明日香", 6, false}, "(Y) 冈本明日香  No.6"},
        {{TalkKind::Student, "斋藤葵", 4, true}, "(Y) 斋藤葵  No.4 [理事会]"},
        {{TalkKind::Student, "", 0, false}, "(Y)   No.0"},
        {{TalkKind::Teacher, "中岛悠真", 101, false}, "(Y) 中岛悠真 No.101"},
        // A teacher's data never says council; the mark is the students' alone.
        {{TalkKind::Teacher, "中岛悠真", 101, true}, "(Y) 中岛悠真 No.101"},
        {{TalkKind::Police, "", 3, false}, "(Y) 安保 No.3"},
        {{TalkKind::ClubLeader, "足球部", 0, false}, "(Y) 足球部"},
        {{TalkKind::Staff, "店员", 0, false}, "(Y) 店员"},
        {{TalkKind::Cat, "", 0, false}, "(Y)猫"},
        {{TalkKind::Other, "x", 1, true}, "(Y) 交谈"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkLabelText(c.info), c.text) << EnumName(c.info.kind) << " " << c.info.number;
}

// A player with its talk and the menu holder, and an object to talk to; no body, so gestures
// only change what the answer table decides.
struct TalkFixture : ::testing::Test {
    eng::Engine engine;
    eng::Scene& scene = engine.activeScene();
    TPSPlayer* player = nullptr;
    TalkUI* ui = nullptr;
    eng::GameObject* other = nullptr;

    void SetUp() override {
        vornet::ResetForProcessStart();
        eng::GameObject* p = scene.CreateGameObject("Player");
        p->SetTag("Player");
        player = p->AddComponent<TPSPlayer>();
        ui = &AddTalkToWorld(scene, *player);
        other = scene.CreateGameObject("Other");
        other->transform().SetPosition({0.0f, 0.0f, 1.0f});
        engine.Tick(0.02f);
    }
    void TearDown() override { vornet::ResetForProcessStart(); }

    // Opens menu `no` against the other object, as the Y control does with a marked target.
    void Open(int no) {
        player->playerTalk->DispArrow(*other, *other, no);
        player->playerTalk->DeleteArrow();
        player->bTalkF = true;
        ui->OnDispUI(no);
    }
    void Run(int frames) {  // of 0.02 s
        for (int i = 0; i < frames; ++i)
            engine.Tick(0.02f);
    }
    float MenuX() const {
        eng::GameObject* m = ui->menu();
        return m ? m->GetComponent<eng::ui::UiRect>()->spec.anchoredPosition.x : 0.0f;
    }
};

// Every choice a menu shows is one the player answers, and only those: the two-choice menus
// (club leader, teacher, officer, staff) leave X and Y unanswered and the menu open.
TEST_F(TalkFixture, EachMenuAnswersExactlyItsButtons) {
    const int answered[TalkUI::kMenuCount] = {4, 2, 2, 4, 2, 2, 4};
    for (int menu = 0; menu < TalkUI::kMenuCount; ++menu) {
        Open(menu);
        std::vector<TalkButton*> buttons;
        ui->menu()->GetComponentsInChildren(buttons);
        ASSERT_EQ(int(buttons.size()), answered[menu]) << "menu " << menu;
        for (int i = 0; i < int(buttons.size()); ++i)
            EXPECT_EQ(buttons[std::size_t(i)]->no, i);
        for (int choice = 3; choice >= 0; --choice) {
            const bool handled = choice < answered[menu];
            EXPECT_EQ(player->OnTalk(choice), handled) << "menu " << menu << " choice " << choice;
            EXPECT_EQ(player->bTalkF, !handled);
            EXPECT_EQ(ui->TaskIndex == 2, handled);
            if (handled) break;
        }
        Run(20);
        EXPECT_FALSE(ui->IsActive()) << "menu " << menu;
    }
}

// The menu slides 600 units in from -900 over 0.25 s, holds, and slides back out and goes.
TEST_F(TalkFixture, MenuSlidesInAndOut) {
    Open(0);
    EXPECT_FLOAT_EQ(MenuX(), -900.0f);
    Run(5);  // 0.1 s: 240 units in
    EXPECT_NEAR(MenuX(), -660.0f, 0.01f);
    Run(10);
    EXPECT_FLOAT_EQ(MenuX(), -300.0f);
    EXPECT_EQ(ui->TaskIndex, 0);
    ui->OffDispUI();
    Run(5);
    EXPECT_TRUE(ui->IsActive());
    EXPECT_NEAR(MenuX(), -540.0f, 0.01f);
    Run(10);
    EXPECT_FALSE(ui->IsActive());
}

// A target that disappears while the menu is open closes it in the next physics step.
TEST_F(TalkFixture, MenuClosesWhenTheTargetGoes) {
    Open(0);
    Run(5);
    scene.Destroy(other);
    Run(20);
    EXPECT_FALSE(player->bTalkF);
    EXPECT_FALSE(ui->IsActive());
}

// The prompts hide while a menu is on screen, through its slide-out too, and offer "(Y) 对话"
// only while a target is marked with its label showing.
TEST_F(TalkFixture, PromptFactsFollowTheMenuAndTheLabel) {
    auto facts = [this] {
        PromptFacts f;
        player->playerTalk->FillPromptFacts(f);
        return f;
    };
    EXPECT_FALSE(facts().talkArrowShown);
    player->playerTalk->DispArrow(*other, *other, 0);
    EXPECT_TRUE(facts().talkArrowShown);
    EXPECT_STREQ(ChooseYPrompt(facts()).text, "(Y) 对话");
    EXPECT_FALSE(facts().talkTargetIsStudent);
    Open(0);
    EXPECT_TRUE(facts().talkMenuOpen);
    EXPECT_FALSE(facts().talkArrowShown);
    Run(20);
    ASSERT_TRUE(player->OnTalk(3));
    Run(10);
    EXPECT_TRUE(facts().talkMenuOpen);
    Run(5);
    EXPECT_FALSE(facts().talkMenuOpen);
}

// A menu button stays at least 9 mm tall on a dense phone screen as on a desktop one.
TEST(TalkMenu, ButtonsKeepNineMillimetres) {
    struct Screen {
        glm::vec2 pixels;
        float dpi;
    };
    for (const Screen& s : {Screen{{1280, 720}, 96}, Screen{{2400, 1080}, 400},
                            Screen{{3200, 1440}, 525}, Screen{{1920, 1080}, 160}}) {
        vornet::ResetForProcessStart();
        eng::Engine engine;
        eng::GameObject* holder = engine.activeScene().CreateGameObject("Holder");
        const float ppmm = s.dpi / 25.4f;
        eng::GameObject* menu = BuildTalkMenu(*holder, 0, s.pixels, ppmm);
        ASSERT_NE(menu, nullptr);
        std::vector<TalkButton*> buttons;
        menu->GetComponentsInChildren(buttons);
        ASSERT_EQ(buttons.size(), 4u);
        const float units = buttons[0]->GetComponent<eng::ui::UiRect>()->spec.sizeDelta.y;
        const float mm = units * eng::ui::CanvasScale(s.pixels, 0.5f) / ppmm;
        EXPECT_GE(mm, 9.0f) << s.pixels.x << "x" << s.pixels.y << " at " << s.dpi << " dpi";
    }
    vornet::ResetForProcessStart();
}

}  // namespace
