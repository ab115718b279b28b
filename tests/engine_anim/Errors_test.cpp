/*
 * Feeds the model reader and the controller parser faulty input and checks that each refuses it
 * with a message naming the fault. Most tests take something valid, spoil one thing, and look for
 * a fragment of the expected reason in the error text. The last test goes through the running
 * engine instead, where a missing asset gives nothing back and an animator without one stays idle.
 */
#include "engine/anim/Controller.h"
#include "engine/anim/GltfReader.h"
#include "tests/engine_anim/AnimFixture.h"

using namespace eng;
using namespace eng::anim;

TEST(GlbErrors, DamagedFilesAreRefusedWithAReason) {
    const std::string good = vornet::fixtures::ArmGlb();
    std::string error;
    // The undamaged file must read first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(ReadGlb(good, "arm", error)) << error;
    std::string badVersion = good;
    // The version number follows the four magic bytes, so byte 4 is its low byte.
    badVersion[4] = 1;
    std::string badJson = good;
    // The JSON text starts at byte 20, after a 12-byte file header and an 8-byte chunk header.
    // Byte 24 is inside it, so the headers stay valid and the JSON parser is what fails.
    badJson[24] = '#';
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a binary glTF file"},
        {"PK\x03\x04 not a model at all....", "not a binary glTF file"},
        {badVersion, "version 1"},
        {good.substr(0, good.size() - 10), "truncated"},
        {good.substr(0, 30), "truncated"},
        {badJson, "model 'x'"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a reason left by the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(ReadGlb(c.bytes, "x", error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Every cut of the file is refused or read, never a crash.
    for (std::size_t cut = 0; cut < good.size(); cut += 7)
        ReadGlb(good.substr(0, cut), "x", error);
}

TEST(GlbErrors, SkinWithMoreBonesThanThePaletteIsRefused) {
    GlbModel m;
    GlbSkin skin{"Long", {}, {}};
    // The bones form one chain: bone 0 gets parent -1 and is the root, and bone 69 hangs from 68.
    // Joint i of the skin is node i.
    for (int i = 0; i < 70; ++i) {
        m.nodes.push_back({"B" + std::to_string(i), i - 1, {}, -1, -1, nullptr});
        m.nodes.back().rest.translation = {0, 0.1f, 0};
        skin.joints.push_back(i);
    }
    m.skins.push_back(skin);
    std::string error;
    EXPECT_FALSE(ReadGlb(WriteGlb(m), "long", error));
    EXPECT_NE(error.find("skin 'Long' has 70 joints, more than the 64"), std::string::npos)
        << error;
}

TEST(ControllerErrors, BadDocumentsNameTheirFault) {
    const std::string base =
        R"("parameters": [{"name": "go", "type": "trigger"}, {"name": "f", "type": "float"}])";
    // Wraps one layer's JSON object in a document that already declares the trigger 'go' and the
    // float 'f', so a row spells out only the part it gets wrong.
    auto doc = [&](const std::string& layer) {
        return "{" + base + R"(, "layers": [)" + layer + "]}";
    };
    const std::string states =
        R"("states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}])";
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {doc(R"({"name": "L", "colour": 3, )" + states + "}"), "layers[0]: unknown field 'colour'"},
        {doc(R"({"name": "L", "defaultState": "C", )" + states + "}"), "no state named 'C'"},
        {doc(R"({"name": "L", )" + states + R"(, "transitions": [{"from": "A", "to": "Z"}]})"),
         "layers[0].transitions[0]: no state named 'Z'"},
        {doc(R"({"name": "L", )" + states +
             R"(, "transitions": [{"from": "A", "to": "B"}, {"from": "B", "to": "A"}]})"),
         "transitions A -> B -> A form a cycle"},
        {doc(R"({"name": "L", )" + states +
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "nope"}]}]})"),
         "unknown parameter 'nope'"},
        {doc(R"({"name": "L", )" + states +
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "op": ">", "value": 1}]}]})"),
         "a trigger condition has no 'op'"},
        {doc(R"({"name": "L", "states": [{"name": "A", "clip": "a", "blendTree": {}}]})"),
         "not both"},
        {doc(R"({"name": "L", "states": [{"name": "A", "blendTree": {"type": "1d", "parameter": "f", "children": []}}]})"),
         "a blend tree needs children"},
        {"{" + base + R"(, "layers": []})", "at least one layer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseController(std::string_view(c.text), "bad", error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("controller 'bad': ", 0), 0u) << error;
    }
    // With a duration the same ring is fine: it settles between switches.
    std::string error;
    EXPECT_TRUE(ParseController(
        std::string_view(doc(
            R"({"name": "L", )" + states +
            R"(, "transitions": [{"from": "A", "to": "B", "duration": 0.1}, {"from": "B", "to": "A"}]})")),
        "ok", error))
        << error;
}

TEST_F(AnimFixture, MissingAssetsLogAndGiveNothing) {
    auto& sys = AnimationSystem::Of(engine);
    EXPECT_FALSE(sys.models().Load("anim/NoSuchModel"));
    EXPECT_FALSE(sys.LoadController("anim/NoSuchController"));
    GameObject* g = scene().CreateGameObject("Lonely");
    auto* a = g->AddComponent<Animator>();
    a->Setup(nullptr, nullptr);
    a->SetFloat("speed", 1.0f);  // warns, does nothing
    // A tick with an animator that was set up with nothing must pass quietly.
    engine.Tick(0.1f);
    EXPECT_FALSE(a->ready());
    EXPECT_EQ(a->CurrentStateName(), "");
}
