// The model viewer: it frames and plays a file's clips through the game's Animator, steps
// through them, survives a damaged file with the error on screen, and opens a dropped file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Elements.h"
#include "src/platform/ProcessState.h"
#include "src/scenes/ModelViewScene.h"
#include "src/scenes/ModelViewer.h"
#include "tests/store/TempDir.h"
#include "tools/animfixture/RigFixtures.h"

using namespace vornet;

namespace {

// Writes two sound models and a damaged one to a temporary directory, then drives the viewer as a
// user would, by clicking buttons and reading the texts on screen. Each test calls Open first,
// since the scene and its objects exist only after that.
class ModelView : public ::testing::Test {
  protected:
    void SetUp() override {
        vornet::ResetForProcessStart();
        eng::log::SetConsoleLevel(eng::log::Level::Error);
        Write("Arm.glb", fixtures::ArmGlb());
        Write("Bar.glb", fixtures::BarGlb());
        const std::string bar = fixtures::BarGlb();
        // Cutting 16 bytes off the end leaves the start of the file intact, while the GLB header
        // still declares the full length. The loader can therefore recognise the file and report
        // it as truncated.
        Write("Damaged.glb", bar.substr(0, bar.size() - 16));
    }
    void TearDown() override { vornet::ResetForProcessStart(); }
    void Write(const char* name, const std::string& bytes) {
        // Binary mode keeps newline bytes unchanged on every platform. The stream is a temporary,
        // so the file is flushed and closed when the statement ends, before anything loads it.
        std::ofstream(dir.path / name, std::ios::binary) << bytes;
    }
    // Call once per test, as it adds the input system. A failed ASSERT here leaves only this
    // helper; the test body carries on.
    void Open(const char* file) {
        engine.AddSystem<eng::Input>();
        scenes::RegisterModelViewScene(engine, dir.path / file);
        ASSERT_TRUE(engine.OpenSceneNow("model-view"));
        engine.Tick(1.0f / 60);
    }
    eng::Scene& scene() { return engine.activeScene(); }
    scenes::ModelViewer& viewer() {
        return *scene().Find("ModelViewer")->GetComponent<scenes::ModelViewer>();
    }
    std::string Shown(const char* text) {
        return scene().Find(text)->GetComponent<eng::ui::Text>()->text;
    }
    // Returns null when no model is loaded, so tests can check for that case instead of crashing.
    eng::anim::Animator* animator() {
        eng::GameObject* m = scene().Find("Model");
        return m ? m->GetComponent<eng::anim::Animator>() : nullptr;
    }
    void Tap(const char* button) {
        scene().Find(button)->GetComponent<eng::ui::Button>()->Click();
        engine.Tick(1.0f / 60);
    }

    // Declared before the engine so that it is destroyed after it, keeping the files in place for
    // as long as the engine lives.
    TempDir dir;
    eng::Engine engine;
};

}  // namespace

TEST_F(ModelView, PlaysEachClipInTurnAndFramesTheModel) {
    Open("Arm.glb");
    ASSERT_NE(animator(), nullptr);
    EXPECT_EQ(animator()->CurrentStateName(), "Rest");
    EXPECT_NE(Shown("ModelViewClips").find("> Rest"), std::string::npos);
    Tap("NextClipButton");
    EXPECT_EQ(animator()->CurrentStateName(), "Raise");
    EXPECT_NE(Shown("ModelViewClips").find("> Raise  2.00 s"), std::string::npos);
    Tap("NextClipButton");  // wraps round
    EXPECT_EQ(animator()->CurrentStateName(), "Rest");
    // Wrapping works backwards too: Rest is the first of two clips, so stepping back from it lands
    // on Raise.
    Tap("PrevClipButton");
    EXPECT_EQ(animator()->CurrentStateName(), "Raise");
    Tap("PauseButton");
    EXPECT_FLOAT_EQ(animator()->speed, 0.0f);
    // Resumes before the speed changes. The next check depends on it: doubling the normal speed of
    // 1 gives 2, whereas doubling a paused 0 would stay 0.
    Tap("PauseButton");
    Tap("FasterButton");
    EXPECT_FLOAT_EQ(animator()->speed, 2.0f);
    EXPECT_NE(Shown("ModelViewTitle").find("x2"), std::string::npos);
    // The arm (2 m long) is in view: the camera looks at it from far enough for its bounds.
    const eng::Camera* cam = eng::Camera::Main(engine);
    ASSERT_NE(cam, nullptr);
    // This is the distance from the world origin, not from the model's centre, so the limits are
    // loose.
    const float dist = glm::length(cam->transform().position());
    EXPECT_GT(dist, 1.5f);
    EXPECT_LT(dist, 6.0f);
}

TEST_F(ModelView, ADamagedFileShowsItsErrorAndADroppedFileReplacesTheModel) {
    Open("Damaged.glb");
    EXPECT_EQ(scene().Find("Model"), nullptr);
    const std::string error = Shown("ModelViewError");
    EXPECT_NE(error.find("Damaged.glb"), std::string::npos) << error;
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    Tap("NextClipButton");  // nothing to step through: nothing happens

    engine.GetSystem<eng::Input>()->DropFile((dir.path / "Bar.glb").string());
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    // A successful load must also clear the earlier error, not just show the new model.
    EXPECT_EQ(Shown("ModelViewError"), "");
    ASSERT_NE(animator(), nullptr);
    EXPECT_EQ(animator()->CurrentStateName(), "Bend");
    // A damaged file dropped later keeps the bar on show, under the error.
    engine.GetSystem<eng::Input>()->DropFile((dir.path / "Damaged.glb").string());
    // The failed load must leave the current model alone: the error appears while the animator can
    // still be found.
    engine.Tick(1.0f / 60);
    EXPECT_NE(Shown("ModelViewError").find("truncated"), std::string::npos);
    EXPECT_NE(animator(), nullptr);
}
