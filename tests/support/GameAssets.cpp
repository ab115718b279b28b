// Linked into every test program: before each test the asset roots are the game's own (the
// source assets and the build's generated ones), as the game finds them beside its program.
// A test that wants other roots sets them itself; whatever it leaves behind is replaced before
// the next test.
#include <gtest/gtest.h>

#include "engine/platform/Assets.h"

namespace {

struct GameAssets : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        eng::assets::SetRoot(VORNET_TEST_DATA "/../assets");
        eng::assets::SetGeneratedRoot(VORNET_TEST_GENERATED);
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameAssets);
    return true;
}();

}  // namespace
