/*
 * Builds the animation state machines of the characters as JSON documents. Each controller
 * function makes a Ctl, declares parameters, adds states and the transitions between them, and
 * ends with Done, which places the collected states and transitions in a single layer. Walker and
 * Greets add pieces that several characters share. Everything is tied together by strings: clip
 * names are those written in Clips.cpp, and state and parameter names in a transition must match
 * the ones declared in the same controller, as no call here checks them. AllControllers pairs each
 * document with its name.
 */
#include "tools/chargen/Controllers.h"

namespace chargen {
namespace {

// Builds one controller's document with small helpers, so each kind reads as a list of its
// states and the conditions between them.
struct Ctl {
    Json doc;
    // Kept apart from doc until Done copies them in, so nothing added after Done reaches the
    // document it returned.
    Json states = Json::array(), trans = Json::array();
    explicit Ctl(const char* clipSource) {
        doc["clipSources"] = Json::array({clipSource});
        doc["parameters"] = Json::array();
    }
    Ctl& P(const char* name, const char* type, Json def = nullptr) {
        Json p{{"name", name}, {"type", type}};
        // Triggers are declared without a default, and the key is then left out; false and 0 are
        // not null, so they are written.
        if (!def.is_null()) p["default"] = def;
        doc["parameters"].push_back(p);
        return *this;
    }
    // The loop flag belongs to the state and need not match the clip's own: Student's Club5 loops
    // swing, which Clips.cpp marks as played once. A speed of 1 is left out.
    Ctl& S(const char* name, const char* clip, bool loop = false, float speed = 1.0f) {
        Json s{{"name", name}, {"clip", clip}, {"loop", loop}};
        if (speed != 1.0f) s["speed"] = speed;
        states.push_back(s);
        return *this;
    }
    // A 1D blend state on a float parameter: (clip, threshold) pairs.
    Ctl& Blend(const char* name, const char* param,
               std::vector<std::pair<const char*, float>> kids) {
        Json children = Json::array();
        for (auto& [clip, th] : kids)
            children.push_back(Json{{"clip", clip}, {"threshold", th}});
        states.push_back(
            Json{{"name", name},
                 {"blendTree", {{"type", "1d"}, {"parameter", param}, {"children", children}}},
                 {"loop", true}});
        return *this;
    }
    static Json If(const char* p) { return Json{{"parameter", p}}; }
    static Json Is(const char* p, bool v) { return Json{{"parameter", p}, {"value", v}}; }
    static Json Eq(const char* p, int v) {
        return Json{{"parameter", p}, {"op", "=="}, {"value", v}};
    }
    static Json Cmp(const char* p, const char* op, float v) {
        return Json{{"parameter", p}, {"op", op}, {"value", v}};
    }
    Ctl& T(const char* from, const char* to, Json conds, float duration = 0.15f) {
        // Sets no exitTime, so the transition does not wait for the clip to end. The braces at the
        // call sites make conds an array, whose entries have to hold together, as with
        // SlashTrigger and WeponNo.
        Json t{{"from", from}, {"to", to}, {"duration", duration}};
        if (!conds.empty()) t["conditions"] = conds;
        trans.push_back(t);
        return *this;
    }
    // When the clip has played once (exitTime 1), back to `to`.
    Ctl& Exit(const char* from, const char* to, float exitTime = 1.0f, float duration = 0.2f) {
        trans.push_back(
            Json{{"from", from}, {"to", to}, {"exitTime", exitTime}, {"duration", duration}});
        return *this;
    }
    Json Done(const char* defaultState = "idle") {
        // Call this last, since it copies the states and transitions gathered so far. The default
        // state is "idle", which every controller here defines.
        doc["layers"] = Json::array({Json{{"name", "Base Layer"},
                                          {"defaultState", defaultState},
                                          {"states", states},
                                          {"transitions", trans}}});
        return doc;
    }
};

// What every character driven by the movement engine shares: walking by "speed", sitting by
// "SitTrigger" and "sit", and the engine's attack trigger.
void Walker(Ctl& c) {
    // SlashTrigger is only declared here; the caller adds the transition that answers it, since
    // each character strikes with its own state.
    c.P("speed", "float", 0.0)
        .P("sit", "bool", false)
        .P("SitTrigger", "trigger")
        .P("SlashTrigger", "trigger");
    // Here speed runs up to 4, unlike the Player's 0 to 1: a value of 3 lies halfway between
    // walk_fast and run.
    c.Blend("idle", "speed", {{"idle", 0.0f}, {"walk", 1.0f}, {"walk_fast", 2.0f}, {"run", 4.0f}});
    c.S("SitDown", "sit_down").S("sit", "sit_idle_0", true);
    c.T("any", "SitDown", {Ctl::If("SitTrigger")}).Exit("SitDown", "sit");
    // Both states of sitting leave as soon as sit is false, so sit has to be true by the time
    // SitTrigger fires, or SitDown would be left at once.
    c.T("sit", "idle", {Ctl::Is("sit", false)});
    c.T("SitDown", "idle", {Ctl::Is("sit", false)});
    // No transition here leads into Die. Once it plays it hands over to dead, which loops on the
    // pose that die ends with.
    c.S("Die", "die").S("dead", "dead", true).Exit("Die", "dead", 1.0f, 0.1f);
}

Json Player() {
    Ctl c("Anim/Humanoid");
    // ground has to start as true, because idle goes to Fall whenever it is false.
    c.P("speed", "float", 0.0)
        .P("angle", "float", 0.0)
        .P("ground", "bool", true)
        .P("bSit", "bool", false)
        .P("bBed", "bool", false)
        .P("bDokidoki", "bool", false)
        .P("bPickUp", "bool", false)
        .P("bAttackFlag", "bool", false)
        .P("bPush", "bool", false)
        .P("bPool", "bool", false)
        .P("WeponNo", "int", 0)
        .P("ActionNo", "int", 0)
        .P("JumpTrigger", "trigger")
        .P("SlashTrigger", "trigger")
        .P("CrouchTrigger", "trigger")
        .P("NageruTrigger", "trigger")
        .P("AisatsuTrigger", "trigger");
    // The walking speed parameter is the stick's length: 0.5 walks (Y held), 1 runs.
    c.Blend("idle", "speed", {{"idle", 0.0f}, {"walk", 0.35f}, {"walk_fast", 0.6f}, {"run", 1.0f}});
    c.Blend("hold", "speed",
            {{"hold_front", 0.0f}, {"walk", 0.35f}, {"walk_fast", 0.6f}, {"run", 1.0f}});
    c.S("CrouchDown", "crouch")
        .Blend("crouch", "speed", {{"crouch_idle", 0.0f}, {"crouch_walk", 0.5f}})
        .S("StandUp", "stand_up");
    // One trigger works both ways: down from idle and up from crouch. The short 0.05 s blends are
    // enough because each clip ends on the pose the next one starts with.
    c.T("idle", "CrouchDown", {Ctl::If("CrouchTrigger")}).Exit("CrouchDown", "crouch", 1.0f, 0.05f);
    c.T("crouch", "StandUp", {Ctl::If("CrouchTrigger")}).Exit("StandUp", "idle", 1.0f, 0.05f);
    c.S("Jump", "jump").S("Fall", "fall", true);
    // The jump is only started with empty hands; it lands once the take-off is over.
    c.T("idle", "Jump", {Ctl::If("JumpTrigger")}, 0.05f);
    // Written out by hand because T takes no exit time and Exit takes no conditions. Half of the
    // 0.8 s clip, 0.4 s, has to pass before ground counts, so a flag still true at take-off cannot
    // end the jump at once. If the player is still in the air near the end, at 0.95, the next
    // transition goes over to Fall.
    c.trans.push_back(Json{{"from", "Jump"},
                           {"to", "idle"},
                           {"exitTime", 0.5},
                           {"duration", 0.1},
                           {"conditions", {Ctl::Is("ground", true)}}});
    c.trans.push_back(Json{{"from", "Jump"},
                           {"to", "Fall"},
                           {"exitTime", 0.95},
                           {"duration", 0.1},
                           {"conditions", {Ctl::Is("ground", false)}}});
    c.T("idle", "Fall", {Ctl::Is("ground", false)}, 0.3f)
        .T("Fall", "idle", {Ctl::Is("ground", true)}, 0.1f);
    // Seats and beds, both left as soon as the player walks.
    c.S("SitDown", "sit")
        .S("sit", "sit_idle_0", true)
        .S("LieDown", "bed")
        .S("bed", "bed_idle", true);
    c.T("idle", "SitDown", {Ctl::Is("bSit", true)})
        .Exit("SitDown", "sit")
        .T("sit", "idle", {Ctl::Is("bSit", false)});
    // Covers standing up before the sitting clip has finished; without it the flag would only be
    // looked at once sit is reached.
    c.T("SitDown", "idle", {Ctl::Is("bSit", false)});
    c.T("idle", "LieDown", {Ctl::Is("bBed", true)})
        .Exit("LieDown", "bed")
        .T("bed", "idle", {Ctl::Is("bBed", false)});
    c.T("LieDown", "idle", {Ctl::Is("bBed", false)});
    c.S("Dokidoki", "dokidoki")
        .T("idle", "Dokidoki", {Ctl::Is("bDokidoki", true)})
        .Exit("Dokidoki", "idle");
    // Items: the pick-up clip, then the holding state while "bPickUp" stays set.
    c.S("PickUp", "pick_up").S("GiftMain", "hold_front", true);
    c.T("idle", "PickUp", {Ctl::Is("bPickUp", true)})
        .T("crouch", "PickUp", {Ctl::Is("bPickUp", true)});
    c.Exit("PickUp", "hold")
        .T("hold", "idle", {Ctl::Is("bPickUp", false)})
        .T("GiftMain", "idle", {Ctl::Is("bPickUp", false)});
    c.Blend("GunAim", "angle", {{"gun_aim_l", -90.0f}, {"gun_aim", 0.0f}, {"gun_aim_r", 90.0f}});
    // While WeponNo is 12, hold passes on to GunAim, and with 11 to BikeRide. This is why the
    // attacks with those numbers start from these states and not from hold.
    c.T("hold", "GunAim", {Ctl::Eq("WeponNo", 12)})
        .T("GunAim", "hold", {Ctl::Cmp("WeponNo", "!=", 12)});
    c.T("GunAim", "idle", {Ctl::Is("bPickUp", false)});
    c.S("BikeRide", "bike_ride", true).T("hold", "BikeRide", {Ctl::Eq("WeponNo", 11)});
    c.T("BikeRide", "hold", {Ctl::Cmp("WeponNo", "!=", 11)})
        .T("BikeRide", "idle", {Ctl::Is("bPickUp", false)});
    struct Act {
        const char* state;
        const char* clip;
        int wepon;
    };
    // Clips may repeat, as slash does for 3 and 6, but each row needs its own state name, because
    // the name is what transitions refer to. Numbers from 18 up share SlashHeavy below.
    const Act acts[] = {{"Swing", "swing", 1},
                        {"Dig", "dig", 2},
                        {"Slash", "slash", 3},
                        {"Stab", "stab", 4},
                        {"Overhead", "overhead", 5},
                        {"Slash6", "slash", 6},
                        {"Magic", "magic", 7},
                        {"SoccerKick", "soccer_kick", 8},
                        {"BasketThrow", "basket_throw", 9},
                        {"ThrowBall", "throw_ball", 10},
                        {"Dash", "dash", 11},
                        {"GunFire", "gun_fire", 12},
                        {"Overhead13", "overhead", 13},
                        {"Mop", "mop", 14},
                        {"Drink", "drink", 16},
                        {"Present", "present", 17}};
    for (const Act& a : acts) {
        c.S(a.state, a.clip);
        // Picks the state the weapon is held in: with 12 the path is GunAim, GunFire, GunAim; with
        // 11 it is BikeRide, Dash, BikeRide; with 3 it is hold, Slash, hold. Number 17 can start
        // from GiftMain or hold and ends in hold.
        const char* from = a.wepon == 12   ? "GunAim"
                           : a.wepon == 11 ? "BikeRide"
                           : a.wepon == 17 ? "GiftMain"
                                           : "hold";
        c.T(from, a.state, {Ctl::If("SlashTrigger"), Ctl::Eq("WeponNo", a.wepon)}, 0.05f);
        if (a.wepon == 17)
            c.T("hold", a.state, {Ctl::If("SlashTrigger"), Ctl::Eq("WeponNo", 17)}, 0.05f);
        c.Exit(a.state, a.wepon == 12 ? "GunAim" : a.wepon == 11 ? "BikeRide" : "hold");
    }
    c.S("SlashHeavy", "slash")
        .T("hold", "SlashHeavy", {Ctl::If("SlashTrigger"), Ctl::Cmp("WeponNo", ">=", 18)}, 0.05f)
        .Exit("SlashHeavy", "hold");
    // Unarmed: a punch from standing, a low kick from the crouch.
    c.S("PunchPK", "punch_pk")
        .T("idle", "PunchPK", {Ctl::If("SlashTrigger"), Ctl::Eq("WeponNo", 0)}, 0.05f)
        .Exit("PunchPK", "idle");
    // Returns to idle, not crouch, because kick_pk ends in the standing pose.
    c.S("KickPK", "kick_pk")
        .T("crouch", "KickPK", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("KickPK", "idle");
    // Grabbing and the pool.
    c.Blend("Push", "speed", {{"hold_front", 0.0f}, {"push", 0.5f}});
    c.T("idle", "Push", {Ctl::Is("bPush", true)})
        .T("crouch", "Push", {Ctl::Is("bPush", true)})
        .T("Push", "idle", {Ctl::Is("bPush", false)});
    c.S("Nageru", "nageru")
        .T("Push", "Nageru", {Ctl::If("NageruTrigger")}, 0.05f)
        .T("idle", "Nageru", {Ctl::If("NageruTrigger")}, 0.05f);
    c.Exit("Nageru", "idle");
    c.Blend("Swim", "speed", {{"swim_idle", 0.0f}, {"swim", 0.5f}});
    c.T("idle", "Swim", {Ctl::Is("bPool", true)}, 0.3f)
        .T("Swim", "idle", {Ctl::Is("bPool", false)}, 0.3f);
    // Gestures by "ActionNo": 0 follow me, 1 greeting, 2 goodbye, 3 stop, 4 phone call, 5 kiss.
    const char* gestures[] = {"followme", "greet", "byebye", "stop", "phone_call", "kiss"};
    for (int i = 0; i < 6; ++i) {
        const std::string st = std::string("Gesture") + std::to_string(i);
        c.S(st.c_str(), gestures[i]);
        c.T("idle", st.c_str(), {Ctl::If("AisatsuTrigger"), Ctl::Eq("ActionNo", i)})
            .Exit(st.c_str(), "idle");
        c.T("hold", st.c_str(), {Ctl::If("AisatsuTrigger"), Ctl::Eq("ActionNo", i)});
    }
    c.S("Die", "die").S("dead", "dead", true).Exit("Die", "dead", 1.0f, 0.1f);
    return c.Done();
}

Json Student() {
    Ctl c("Anim/Humanoid");
    Walker(c);
    c.P("shock", "bool", false)
        .P("bFight", "bool", false)
        .P("bTalk", "bool", false)
        .P("bClub", "bool", false)
        .P("ClubNo", "int", 0)
        .P("SitNo", "int", 0)
        .P("TalkNo", "int", 0)
        .P("AisatsuNo", "int", 0)
        .P("CameraNo", "int", 0)
        .P("AisatsuTrigger", "trigger")
        .P("TalkTrigger", "trigger")
        .P("CameraTrigger", "trigger")
        .P("PhoneTrigger", "trigger");
    // SitNo 1 leaves SitDown for the other sitting pose without waiting for the clip's end, while
    // the exit to sit applies once the clip is over.
    c.S("sit1", "sit_idle_1", true)
        .T("SitDown", "sit1", {Ctl::Eq("SitNo", 1)}, 0.2f)
        .T("sit1", "idle", {Ctl::Is("sit", false)});
    // Frightened: crying on the spot, running home with the same flag.
    c.Blend("Shock", "speed", {{"cry", 0.0f}, {"run", 4.0f}});
    c.T("idle", "Shock", {Ctl::Is("shock", true)}, 0.2f)
        .T("Shock", "idle", {Ctl::Is("shock", false)});
    // Strike can only begin in Fight and returns there, so bFight has to be set before
    // SlashTrigger has an effect outside the clubs.
    c.Blend("Fight", "speed", {{"guard", 0.0f}, {"run", 4.0f}});
    c.T("idle", "Fight", {Ctl::Is("bFight", true)}).T("Fight", "idle", {Ctl::Is("bFight", false)});
    c.S("Strike", "punch")
        .T("Fight", "Strike", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("Strike", "Fight");
    for (int t = 0; t < 4; ++t) {
        const std::string st = "Talk" + std::to_string(t), clip = "talk_" + std::to_string(t);
        c.S(st.c_str(), clip.c_str(), true);
        c.T("idle", st.c_str(), {Ctl::If("TalkTrigger"), Ctl::Eq("TalkNo", t)});
        c.T("idle", st.c_str(), {Ctl::Is("bTalk", true), Ctl::Eq("TalkNo", t)});
        // bTalk must stay true for a talk to last, even one begun by TalkTrigger. Since the loop
        // below links each talk state with the other three, changing TalkNo switches gestures
        // without a return to idle.
        c.T(st.c_str(), "idle", {Ctl::Is("bTalk", false)});
        for (int u = 0; u < 4; ++u)
            if (u != t)
                c.T(st.c_str(), ("Talk" + std::to_string(u)).c_str(), {Ctl::Eq("TalkNo", u)}, 0.3f);
    }
    // Indexed by AisatsuNo, whose numbers differ from the Player's ActionNo: byebye is 4 here but
    // 2 there.
    const char* greet[] = {"greet", "lover_bye", "followme", "kiss", "byebye", "gift_thanks"};
    for (int i = 0; i < 6; ++i) {
        const std::string st = "Aisatsu" + std::to_string(i);
        c.S(st.c_str(), greet[i]);
        c.T("any", st.c_str(), {Ctl::If("AisatsuTrigger"), Ctl::Eq("AisatsuNo", i)})
            .Exit(st.c_str(), "idle");
    }
    for (int i = 0; i < 7; ++i) {
        const std::string st = "CameraPose" + std::to_string(i),
                          clip = "camera_pose_" + std::to_string(i);
        // The pose loops and is held for 3.5 plays of its 3 s clip, 10.5 s in all. A new
        // CameraTrigger can replace it earlier, since that transition starts from any state.
        c.S(st.c_str(), clip.c_str(), true);
        c.T("any", st.c_str(), {Ctl::If("CameraTrigger"), Ctl::Eq("CameraNo", i)})
            .Exit(st.c_str(), "idle", 3.5f);
    }
    c.S("Phone", "phone").T("any", "Phone", {Ctl::If("PhoneTrigger")}).Exit("Phone", "idle");
    // Clubs: "bClub" with "ClubNo" picks the activity; the club moves answer "SlashTrigger".
    const char* club[12] = {nullptr,        nullptr, "club_volley", "club_computer",
                            nullptr,        "swing", "club_music",  "club_athletics",
                            "club_science", "guard", "club_art",    "club_garden"};
    c.Blend("ClubSwim", "speed", {{"swim_idle", 0.0f}, {"swim", 1.0f}});
    c.T("idle", "ClubSwim", {Ctl::Is("bClub", true), Ctl::Eq("ClubNo", 0)})
        .T("ClubSwim", "idle", {Ctl::Is("bClub", false)});
    c.Blend("ClubBall", "speed", {{"idle", 0.0f}, {"run", 4.0f}});
    for (int n : {1, 4})
        c.T("idle", "ClubBall", {Ctl::Is("bClub", true), Ctl::Eq("ClubNo", n)});
    c.T("ClubBall", "idle", {Ctl::Is("bClub", false)});
    c.S("Tackle", "tackle")
        .T("ClubBall", "Tackle", {Ctl::If("SlashTrigger"), Ctl::Eq("ClubNo", 1)}, 0.05f)
        .Exit("Tackle", "ClubBall");
    c.S("BasketBlock", "basket_block")
        .T("ClubBall", "BasketBlock", {Ctl::If("SlashTrigger"), Ctl::Eq("ClubNo", 4)}, 0.05f)
        .Exit("BasketBlock", "ClubBall");
    for (int n = 0; n < 12; ++n) {
        // Null marks the numbers handled above: 0 swims, 1 and 4 share ClubBall.
        if (!club[n]) continue;
        const std::string st = "Club" + std::to_string(n);
        c.S(st.c_str(), club[n], true);
        c.T("idle", st.c_str(), {Ctl::Is("bClub", true), Ctl::Eq("ClubNo", n)})
            .T(st.c_str(), "idle", {Ctl::Is("bClub", false)});
    }
    // Club9 is the name the loop above makes for the guard entry, so moving that entry in the
    // table means changing it here as well.
    c.S("KarateStrike", "karate_strike")
        .T("Club9", "KarateStrike", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("KarateStrike", "Club9");
    return c.Done();
}

// Greeting and goodbye triggers of teachers and staff.
void Greets(Ctl& c) {
    // Both gestures start from any state, so they interrupt even sitting, and they return to idle,
    // not to the state they broke off.
    c.P("ohayou", "trigger").P("byebye", "trigger");
    c.S("Greet", "greet").T("any", "Greet", {Ctl::If("ohayou")}).Exit("Greet", "idle");
    c.S("ByeBye", "byebye").T("any", "ByeBye", {Ctl::If("byebye")}).Exit("ByeBye", "idle");
}

Json Sensei() {
    Ctl c("Anim/Humanoid");
    Walker(c);
    Greets(c);
    c.P("PhoneTrigger", "trigger").P("ShitaiTrigger", "trigger");
    c.S("Phone", "phone").T("any", "Phone", {Ctl::If("PhoneTrigger")}).Exit("Phone", "idle");
    c.S("ShitaiLook", "shitai_look")
        .T("any", "ShitaiLook", {Ctl::If("ShitaiTrigger")})
        .Exit("ShitaiLook", "idle");
    c.S("Strike", "punch")
        .T("idle", "Strike", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("Strike", "idle");
    return c.Done();
}

Json Police() {
    Ctl c("Anim/Humanoid");
    Walker(c);
    c.S("Shoot", "police_shoot")
        .T("idle", "Shoot", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("Shoot", "idle");
    return c.Done();
}

Json Npc() {
    Ctl c("Anim/Humanoid");
    Walker(c);
    Greets(c);
    c.P("bTalk", "bool", false);
    // There is only one talk clip and no TalkNo, so bTalk alone starts and ends it.
    c.S("Talk", "talk_0", true)
        .T("idle", "Talk", {Ctl::Is("bTalk", true)})
        .T("Talk", "idle", {Ctl::Is("bTalk", false)});
    c.S("Strike", "punch")
        .T("idle", "Strike", {Ctl::If("SlashTrigger")}, 0.05f)
        .Exit("Strike", "idle");
    return c.Done();
}

Json ClubLeader() {
    Ctl c("Anim/Humanoid");
    // Does without Walker: the blend has only standing and walking, and there are no sitting or
    // striking states.
    c.P("speed", "float", 0.0);
    c.Blend("idle", "speed", {{"idle", 0.0f}, {"walk", 1.0f}});
    c.S("Die", "die").S("dead", "dead", true).Exit("Die", "dead", 1.0f, 0.1f);
    return c.Done();
}

Json Cat() {
    Ctl c("Anim/Cat");
    c.P("speed", "float", 0.0)
        .P("sit", "bool", false)
        .P("SitTrigger", "trigger")
        .P("SlashTrigger", "trigger")
        .P("NakuTrigger", "trigger");
    c.Blend("idle", "speed", {{"cat_idle", 0.0f}, {"cat_walk", 1.0f}, {"cat_run", 4.0f}});
    // The cat has no clip for sitting down, so the 0.3 s blend alone has to carry the movement
    // between standing and sitting.
    c.S("sit", "cat_sit", true)
        .T("any", "sit", {Ctl::If("SitTrigger")}, 0.3f)
        .T("sit", "idle", {Ctl::Is("sit", false)}, 0.3f);
    c.S("Naku", "cat_naku").T("any", "Naku", {Ctl::If("NakuTrigger")}).Exit("Naku", "idle");
    return c.Done();
}

}  // namespace

std::vector<ControllerFile> AllControllers() {
    return {{"Player", Player()}, {"Student", Student()}, {"Sensei", Sensei()},
            {"Police", Police()}, {"Npc", Npc()},         {"ClubLeader", ClubLeader()},
            {"Cat", Cat()}};
}

}  // namespace chargen
