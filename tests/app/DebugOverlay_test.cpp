/*
 * Ticks the demo scene without a window and reads DebugOverlay's text: Lines answers even while
 * the overlay is hidden, and choosing an object adds its components with their inspected fields.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Resources.h"
#include "src/app/DebugOverlay.h"
#include "src/app/Register.h"
#include "src/platform/ProcessState.h"

using namespace vornet;

TEST(DebugOverlay, ListsTheInspectedFieldsOfWatchedAndChosenObjects) {
    ResetForProcessStart();
    eng::Engine engine;
    Game ctx{engine, {}, true, nullptr};
    RegisterGame(ctx);
    ASSERT_TRUE(engine.OpenSceneNow("demo"));
    engine.Tick(1.0f / 60.0f);
    auto* overlay = engine.GetSystem<DebugOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->visible);

    auto lines = overlay->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("scene demo"), std::string::npos);

    // Choosing the first object lists its components through their inspectors.
    auto* input = engine.GetSystem<eng::Input>();
    ASSERT_NE(input, nullptr);
    // Scripted presses go by action name and are taken up by the next Tick, so each press here is
    // followed by its own.
    input->scripted().Press("DebugOverlay");
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(overlay->visible);
    input->scripted().Press("DebugNext");
    engine.Tick(1.0f / 60.0f);
    lines = overlay->Lines();
    bool spinner = false;
    // Either field may come first in the inspector's output, so both beginnings are accepted.
    for (const auto& l : lines)
        spinner |= l.find("Spinner {\"enabled\"") != std::string::npos ||
                   l.find("Spinner {\"degreesPerSecond\"") != std::string::npos;
    EXPECT_TRUE(spinner);
    ResetForProcessStart();
}
