/*
 * Checks the order in which RegistryLookup resolves an object: a live handle wins, then the name
 * is searched, and if both fail the result is null with a single warning however often it is
 * asked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "src/core/RegistryLookup.h"

using namespace vornet;

namespace {
struct Marker : eng::Component {};
}  // namespace

TEST(RegistryLookup, HandleFirstThenTheNameAndOneWarningWhenNeither) {
    eng::Engine engine;
    RegistryLookup sounds("SoundMgr");
    const eng::Handle<eng::GameObject> empty;
    // Marks the log so that only lines from the two failed lookups are counted.
    const auto mark = eng::log::LastSeq();
    EXPECT_EQ(sounds.Get(engine, empty), nullptr);
    EXPECT_EQ(sounds.Get(engine, empty), nullptr);
    const auto lines = eng::log::Since(mark);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& l) { return l.text.find("\"SoundMgr\"") != l.text.npos; }),
        1);

    eng::GameObject* byName = engine.activeScene().CreateGameObject("SoundMgr");
    byName->SetActive(false);  // the registry finds inactive objects too
    EXPECT_EQ(sounds.Get(engine, empty), byName);
    // Named differently while "SoundMgr" exists, which shows the handle beats the name.
    eng::GameObject* held = engine.activeScene().CreateGameObject("Elsewhere");
    EXPECT_EQ(sounds.Get(engine, eng::Handle<eng::GameObject>(held)), held);
    auto* marker = byName->AddComponent<Marker>();
    EXPECT_EQ(sounds.Component<Marker>(engine, empty), marker);
    EXPECT_EQ(sounds.Get(engine, eng::Handle<Marker>()), marker);
}
