// Every animator parameter, state and animation event the game's characters use, walked
// against the generated controllers: a missing or mistyped name would leave a character frozen
// or an action without its effect.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Resources.h"

namespace {

using Json = nlohmann::json;

// Gives a discarded value for text that is not JSON. A file that cannot be opened reads as empty
// text and ends the same way, so is_discarded() covers both cases.
Json Read(const std::string& rel) {
    std::ifstream f(eng::Resources::GeneratedRoot() / rel);
    // The false turns exceptions off, which lets a test fail with its own assertion.
    return Json::parse(f, nullptr, false);
}

// What one controller must offer at the least. Names that the controller has beyond these lists
// are accepted, so a name newly used by the game is checked only once it is added here.
struct Kind {
    // The file name under Anim/Controllers without its extension, also shown in failure messages.
    const char* controller;
    // The type is compared as text with the one in the controller file, so "int" and "float" do
    // not match each other.
    std::vector<std::pair<const char*, const char*>> params;  // name, type
    std::vector<const char*> states;
    // Looked for in all the controller's states together; which state sends an event is not
    // checked.
    std::vector<const char*> events;  // functions some state's clip must send
};

// An empty list asks for nothing: ClubLeader and Cat have no required events, but their states,
// clips and transitions are still walked.
const std::vector<Kind> kKinds = {
    {"Player",
     {{"speed", "float"},
      {"angle", "float"},
      {"ground", "bool"},
      {"bSit", "bool"},
      {"bBed", "bool"},
      {"bDokidoki", "bool"},
      {"bPickUp", "bool"},
      {"bAttackFlag", "bool"},
      {"bPush", "bool"},
      {"bPool", "bool"},
      {"WeponNo", "int"},
      {"ActionNo", "int"},
      {"JumpTrigger", "trigger"},
      {"SlashTrigger", "trigger"},
      {"CrouchTrigger", "trigger"},
      {"NageruTrigger", "trigger"},
      {"AisatsuTrigger", "trigger"}},
     {"idle", "crouch", "sit", "bed", "GiftMain"},
     {"AnimationSit",    "AnimationBed",         "AnimationDokidoki", "AnimDash",
      "AnimPickUp",      "AnimNageru",           "AttackAnimation",   "GunAnimation",
      "AnimDrink",       "PresentAnimation",     "AnimationAttackPK", "AnimKiss",
      "AnimMagic",       "ShovelAnimation",      "FollowMeAnimation", "ByeByeAnimation",
      "OhayouAnimation", "StopAnimation",        "MopAnimation",      "CallAnimation",
      "ThrowAnimation",  "BasketThrowAnimation", "SoccerAnimation"}},
    {"Student",
     {{"speed", "float"},
      {"sit", "bool"},
      {"shock", "bool"},
      {"bFight", "bool"},
      {"bTalk", "bool"},
      {"bClub", "bool"},
      {"ClubNo", "int"},
      {"SitNo", "int"},
      {"TalkNo", "int"},
      {"AisatsuNo", "int"},
      {"CameraNo", "int"},
      {"AisatsuTrigger", "trigger"},
      {"TalkTrigger", "trigger"},
      {"CameraTrigger", "trigger"},
      {"PhoneTrigger", "trigger"},
      {"SitTrigger", "trigger"},
      {"SlashTrigger", "trigger"}},
     {"idle", "sit"},
     {"TalkAnim", "OhayouAnimation", "ByeByeAnimation", "FollowMeAnimation", "GotGiftAnimation",
      "AnimKiss", "PhoneAppearAnimation", "AnimationPhone", "TackleAnimation", "AttackAnimation",
      "ClubAnimation"}},
    {"Sensei",
     {{"speed", "float"},
      {"sit", "bool"},
      {"ohayou", "trigger"},
      {"byebye", "trigger"},
      {"PhoneTrigger", "trigger"},
      {"ShitaiTrigger", "trigger"},
      {"SitTrigger", "trigger"},
      {"SlashTrigger", "trigger"}},
     {"idle", "sit"},
     {"PhoneAppearAnimation", "AnimationPhone", "AttackAnimation", "OhayouAnimation",
      "ByeByeAnimation", "AnimAttackStart"}},
    {"Police",
     {{"speed", "float"}, {"sit", "bool"}, {"SitTrigger", "trigger"}, {"SlashTrigger", "trigger"}},
     {"idle"},
     {"AnimAttack", "AnimAttackStart"}},
    {"Npc",
     {{"speed", "float"},
      {"sit", "bool"},
      {"bTalk", "bool"},
      {"ohayou", "trigger"},
      {"byebye", "trigger"},
      {"SitTrigger", "trigger"},
      {"SlashTrigger", "trigger"}},
     {"idle", "sit"},
     {"AttackAnimation", "ByeByeAnimation", "OhayouAnimation", "AnimAttackStart"}},
    {"ClubLeader", {{"speed", "float"}}, {"idle"}, {}},
    {"Cat",
     {{"speed", "float"},
      {"sit", "bool"},
      {"NakuTrigger", "trigger"},
      {"SitTrigger", "trigger"},
      {"SlashTrigger", "trigger"}},
     {"idle", "sit"},
     {}},
};

// For each kind, collects the declared parameters, then the events of each available clip, then
// the states and what their clips send. The required names are compared with these sets, so each
// set must be filled before its check.
TEST(Controllers, DeclareEveryNameTheCharactersUse) {
    const Json looks = Read("Model/Looks.json");
    ASSERT_FALSE(looks.is_discarded());
    for (const Kind& k : kKinds) {
        // Adds the controller to each failure message, as the same parameter names occur in
        // several kinds.
        SCOPED_TRACE(k.controller);
        const Json c = Read(std::string("Anim/Controllers/") + k.controller + ".json");
        ASSERT_FALSE(c.is_discarded());
        std::map<std::string, std::string> params;
        for (const Json& p : c["parameters"])
            params[p["name"]] = p["type"];
        // The presence check must come first and stop the test: params[name] on the next line
        // would insert an absent name with an empty type.
        for (auto [name, type] : k.params) {
            ASSERT_TRUE(params.contains(name)) << "missing parameter " << name;
            EXPECT_EQ(params[name], type) << name;
        }
        // Clips of the controller's sources, with their events.
        std::map<std::string, std::set<std::string>> clipEvents;
        // A controller names its clip sources, and the clips themselves are listed in Looks.json
        // under that name. Clips of the same name in two sources share one entry, with the events
        // of both.
        for (const Json& src : c["clipSources"])
            for (const Json& clip : looks["clips"][src.get<std::string>()]) {
                // Taking the reference creates the entry even if the clip has no events. This
                // keeps a silent clip apart from an unknown one in the check below.
                auto& ev = clipEvents[clip["name"]];
                for (const Json& e : clip["events"])
                    ev.insert(e["function"].get<std::string>());
            }
        // Both sets span all layers, so a state or an event may come from any of them.
        std::set<std::string> states, sent;
        for (const Json& layer : c["layers"])
            for (const Json& s : layer["states"]) {
                states.insert(s["name"]);
                std::vector<std::string> clips;
                // A state plays either one clip or a blend tree. For a tree every direct child
                // counts, since each can be the one that sends the event.
                if (s.contains("clip")) {
                    clips.push_back(s["clip"]);
                } else {
                    for (const Json& ch : s["blendTree"]["children"])
                        clips.push_back(ch["clip"]);
                }
                for (const std::string& clip : clips) {
                    // Stops before the lookup below, which would otherwise add the unknown clip as
                    // one without events.
                    ASSERT_TRUE(clipEvents.contains(clip))
                        << "state " << s["name"] << " plays unknown clip " << clip;
                    sent.insert(clipEvents[clip].begin(), clipEvents[clip].end());
                }
            }
        for (const char* s : k.states)
            EXPECT_TRUE(states.contains(s)) << "missing state " << s;
        for (const char* e : k.events)
            EXPECT_TRUE(sent.contains(e)) << "no state sends " << e;
        // Every transition's condition names a declared parameter.
        for (const Json& layer : c["layers"])
            for (const Json& t : layer["transitions"]) {
                // Conditions are optional in a transition, and the read-only lookup below needs
                // the key to exist.
                if (!t.contains("conditions")) continue;
                // Compared with the parameters the file declares, not with the shorter list in
                // kKinds, so a controller may use extra parameters of its own.
                for (const Json& cond : t["conditions"]) {
                    EXPECT_TRUE(params.contains(cond["parameter"])) << cond.dump();
                }
            }
    }
}

// The moment of the action: the greeting's event at the bow, the strike's "start" before its
// "end", the pick-up's "start" while the hand is down.
TEST(Controllers, EventsFallInsideTheirClipsInOrder) {
    const Json looks = Read("Model/Looks.json");
    // Only the clips listed under Anim/Humanoid are walked here.
    for (const Json& clip : looks["clips"]["Anim/Humanoid"]) {
        const float dur = clip["duration"];
        // -1 means not seen. Zero could not serve, because an event may lie on the first moment of
        // a clip.
        float start = -1, end = -1;
        for (const Json& e : clip["events"]) {
            const float t = e["time"];
            // Both ends are allowed: in a clip of 1.5 seconds, events at 0 and at 1.5 pass and one
            // at 1.6 fails.
            EXPECT_GE(t, 0.0f) << clip["name"];
            EXPECT_LE(t, dur) << clip["name"];
            // Events without a string read as empty and match neither word. If a word occurs
            // twice, the later entry in the list counts.
            if (e.value("string", "") == "start") start = t;
            if (e.value("string", "") == "end") end = t;
        }
        // A clip with only one of the two has no order to check. With both, 0.3 before 0.6 passes,
        // while equal times fail.
        if (start >= 0 && end >= 0) {
            EXPECT_LT(start, end) << clip["name"];
        }
    }
}

}  // namespace
