/*
 * Turns hand-set body poses, given in degrees, into timed clips and writes them as glTF animations
 * on a rig. Arm and Leg overwrite bones of a Pose; Gait, Hold, Gesture and a few local lambdas
 * then string poses into a Clip with keys and events. AddHumanClips and BuildCatClips collect the
 * clips in a vector, and WriteClips walks it once, writing tracks and appending a ClipInfo for
 * each clip to the caller's list. Clip names matter beyond this code, because the controllers
 * refer to clips by the same strings.
 */
#include "tools/chargen/Clips.h"

#include <map>

#include "tools/chargen/Rig.h"
#include "tools/chargen/Skeleton.h"

namespace chargen {
namespace {

constexpr float kDeg = 0.017453293f;

// A pose: local rotations by bone as Euler degrees applied Z, then X, then Y (so an arm is
// first lowered about Z, then swung about X), and the hips' offset from rest.
struct Pose {
    std::map<std::string, glm::vec3> rot;
    glm::vec3 hips{0.0f};
    // Inserts a zero rotation for a bone not yet in the map, so even reading a bone this way adds
    // it to the pose and thereby to the clip's tracks.
    glm::vec3& operator[](const std::string& bone) { return rot[bone]; }
};

glm::quat Q(glm::vec3 e) {
    // In a quaternion product the rightmost factor acts first, hence Y * X * Z for the order Z, X,
    // Y.
    return glm::angleAxis(e.y * kDeg, glm::vec3(0, 1, 0)) *
           glm::angleAxis(e.x * kDeg, glm::vec3(1, 0, 0)) *
           glm::angleAxis(e.z * kDeg, glm::vec3(0, 0, 1));
}

const char* S(int side) {
    return side > 0 ? "Left" : "Right";
}
// Joins side and part into the rig's bone name: B(-1, "Foot") is "RightFoot". A side above zero
// means left and anything else right, and since callers also multiply angles by side, it has to be
// exactly 1 or -1.
std::string B(int side, const char* part) {
    return std::string(S(side)) + part;
}

// Arm of side (+1 left, -1 right): swing (negative forward), lowered by `down` from the
// T-pose, elbow bent forward, and a twist about the vertical.
void Arm(Pose& p, int side, float swing, float down, float elbow, float twist = 0.0f) {
    // Multiplying by side mirrors the Y and Z angles, while the swing about X is the same for both
    // arms. Arm(p, 1, 2, 74, 12) sets LeftUpperArm to {2, 0, -74} and LeftLowerArm to {0, -12, 0}.
    // Both bones are replaced outright, so the last call for a side wins.
    p[B(side, "UpperArm")] = {swing, twist * float(side), -down * float(side)};
    p[B(side, "LowerArm")] = {0, -elbow * float(side), 0};
}
// Leg: thigh swing (negative forward), knee bend, foot pitch.
void Leg(Pose& p, int side, float thigh, float knee, float foot = 0.0f, float spread = 0.0f) {
    // Replaces all three leg bones, so leaving out foot or spread resets them to zero instead of
    // keeping an earlier value.
    p[B(side, "UpperLeg")] = {thigh, 0, spread * float(side)};
    p[B(side, "LowerLeg")] = {knee, 0, 0};
    p[B(side, "Foot")] = {foot, 0, 0};
}

Pose Stand() {
    Pose p;
    for (int s : {1, -1}) {
        Arm(p, s, 2, 74, 12);
        Leg(p, s, 0, 0);
        p[B(s, "Fingers")] = {0, -15.0f * float(s), 0};
    }
    // These zeros are not redundant: they put the spine, chest, neck and head into the clip's
    // tracks, so a clip keys them at rest instead of leaving them out. Hips is absent, so a Hips
    // rotation track appears only in clips with a pose that sets it, such as Lying.
    p["Spine"] = {0, 0, 0};
    p["Chest"] = {0, 0, 0};
    p["Neck"] = {0, 0, 0};
    p["Head"] = {0, 0, 0};
    return p;
}

struct Clip {
    std::string name;
    // Not computed from the keys. It reaches ClipInfo as given, while the written animation ends
    // at its last key, so the last key has to sit at this time.
    float duration;
    bool loop;
    // In ascending time, because WriteClips copies the times in this order and glTF requires
    // strictly increasing sampler input.
    std::vector<std::pair<float, Pose>> keys;
    std::vector<ClipEvent> events;
    Clip& Key(float t, Pose p) {
        keys.emplace_back(t, std::move(p));
        return *this;
    }
    // Events keep the order of the calls, not of their times: the punch clip gets its 0.1 s event
    // after those at 0.3 and 0.45. Leaving out text writes the event without an argument.
    Clip& Ev(float t, std::string fn, std::string text = {}) {
        events.push_back({t, std::move(fn), std::move(text)});
        return *this;
    }
};

// Gait cycles: stride and swing in degrees, bounce in metres, lean in degrees.
Clip Gait(const std::string& name, float dur, float stride, float knee, float swing, float elbow,
          float bounce, float lean, float crouch = 0.0f) {
    // Five keys at quarters of the duration: contact, passing, contact with the other leg,
    // passing, and the first contact again, so the loop closes on the pose it began with. For walk
    // they fall at 0, 0.25, 0.5, 0.75 and 1.0 s.
    Clip c{name, dur, true, {}, {}};
    for (int k = 0; k <= 4; ++k) {
        Pose p = Stand();
        const int lead = (k % 4) < 2 ? 1 : -1;  // the leg in front at keys 0 and 2
        const bool contact = k % 2 == 0;
        // A crouch of any size folds the legs by a fixed 40 degrees; only the hip drop follows its
        // value. In crouch_walk, with stride 18 and crouch 0.3, the front thigh at contact is -18
        // - 40 = -58, its knee 8 + 64 = 72, and the hips sink 0.3.
        const float down = crouch > 0 ? 40.0f : 0.0f;
        if (contact) {
            // At contact the front leg reaches forward by the full stride and the rear leg trails
            // by 0.7 of it, -22 and 15.4 degrees in walk. The arm on the leading side gets the
            // positive, backward swing, so arms and legs move in opposition.
            Leg(p, lead, -stride - down, 8 + down * 1.6f, 5);
            Leg(p, -lead, stride * 0.7f - down, 18 + down * 1.6f, -10);
            Arm(p, lead, swing, 74, elbow);
            Arm(p, -lead, -swing, 74, elbow);
            p.hips.y = -crouch;
        } else {
            Leg(p, lead, -down, 4 + down * 1.6f);
            Leg(p, -lead, -stride * 0.4f - down, knee + down, -5);
            Arm(p, lead, 0, 74, elbow);
            Arm(p, -lead, 0, 74, elbow);
            p.hips.y = bounce - crouch;
        }
        // Spine and chest twist against each other, and the twist changes sign with the leading
        // leg. The head pitches back by 0.8 of the lean to offset part of it: for run, with lean
        // 14, the spine gets 14, the chest 7 and the head -11.2.
        p["Spine"] = {lean + down * 0.5f, float(lead) * (contact ? 4.0f : 0.0f), 0};
        p["Chest"] = {lean * 0.5f, float(-lead) * (contact ? 5.0f : 0.0f), 0};
        p["Head"] = {-lean * 0.8f, 0, 0};
        c.Key(dur * float(k) / 4.0f, p);
    }
    return c;
}

// A still pose held over the clip (with a little breathing so it never freezes).
Clip Hold(const std::string& name, float dur, const Pose& p, bool loop = true) {
    Clip c{name, dur, loop, {}, {}};
    Pose in = p;
    // First and last key are the same pose, so a looping hold has no jump at the seam; only the
    // middle key differs, by 2 degrees of chest pitch.
    in["Chest"].x -= 2.0f;
    c.Key(0, p).Key(dur * 0.5f, in).Key(dur, p);
    return c;
}

// A gesture: from standing into the pose, held, and back.
Clip Gesture(const std::string& name, float dur, const Pose& peak, const Pose* second = nullptr) {
    // The pose is reached at 30% of the duration and left at 70%, so callers place their events,
    // given in seconds, against those marks. byebye lasts 1.8 s and has keys at 0, 0.54, 0.9, 1.26
    // and 1.8, and its event at 0.6 comes just after the arm is up.
    Clip c{name, dur, false, {}, {}};
    c.Key(0, Stand()).Key(dur * 0.3f, peak);
    if (second)
        c.Key(dur * 0.5f, *second).Key(dur * 0.7f, peak);
    else
        c.Key(dur * 0.7f, peak);
    c.Key(dur, Stand());
    return c;
}

Pose Crouched() {
    // Thigh -75, knee 120 and foot -40 add up to 5 degrees, so the foot stays almost flat while
    // the hips drop 0.42. Changing one of the angles tilts the foot unless another makes up for
    // it.
    Pose p = Stand();
    for (int s : {1, -1})
        Leg(p, s, -75, 120, -40, 6), Arm(p, s, -20, 70, 40);
    p["Spine"] = {25, 0, 0};
    p["Head"] = {-20, 0, 0};
    p.hips = {0, -0.42f, -0.05f};
    return p;
}

Pose Seated(int variant) {
    // Thigh and knee cancel, -88 + 88, so the shins hang straight down. Variant 0 keeps both legs
    // like that with the arms forward; any other value crosses the left leg over by replacing the
    // leg set in the loop.
    Pose p = Stand();
    for (int s : {1, -1})
        Leg(p, s, -88, 88, 0, 4);
    p.hips = {0, -0.42f, -0.05f};
    if (variant == 0) {
        for (int s : {1, -1})
            Arm(p, s, -35, 70, 55);
    } else {
        Leg(p, 1, -95, 70, 0, -8);  // legs crossed
        Arm(p, 1, -40, 75, 80);
        Arm(p, -1, -20, 70, 30);
        p["Head"] = {5, 10, 0};
    }
    return p;
}

Pose Lying() {
    Pose p = Stand();
    p["Hips"] = {-90, 0, 0};
    p.hips = {0, -0.35f, -0.3f};
    for (int s : {1, -1})
        Arm(p, s, 0, 80, 5);
    return p;
}

Pose Bow() {
    Pose p = Stand();
    p["Spine"] = {22, 0, 0};
    p["Chest"] = {15, 0, 0};
    p["Head"] = {10, 0, 0};
    for (int s : {1, -1})
        Arm(p, s, -12, 80, 20, 20);
    return p;
}

Pose Wave(int side, float lean) {
    Pose p = Stand();
    // The angle is counted down from the T-pose, so -10 lifts the arm 10 degrees above the
    // horizontal.
    Arm(p, side, -20, -10, 70, -60);  // raised to the side, forearm up
    p["Chest"] = {0, float(side) * lean, 0};
    p["Head"] = {0, 0, float(side) * 5};
    return p;
}

Pose ArmsForward(float down, float elbow) {
    Pose p = Stand();
    for (int s : {1, -1})
        Arm(p, s, -70, down, elbow);
    return p;
}

void AddHumanClips(std::vector<Clip>& v) {
    // Standing and moving.
    {
        Clip c{"idle", 2.4f, true, {}, {}};
        Pose a = Stand(), b = Stand();
        b["Chest"] = {-3, 0, 0};
        b["Head"] = {2, 0, 0};
        for (int s : {1, -1})
            Arm(b, s, 4, 73, 14);
        b.hips.y = -0.004f;
        c.Key(0, a).Key(1.2f, b).Key(2.4f, a);
        v.push_back(c);
    }
    v.push_back(Gait("walk", 1.0f, 22, 40, 18, 15, 0.02f, 2));
    v.push_back(Gait("walk_fast", 0.8f, 28, 50, 26, 25, 0.025f, 5));
    v.push_back(Gait("run", 0.6f, 38, 90, 45, 85, 0.05f, 14));
    v.push_back(Gait("dash", 0.5f, 45, 100, 50, 90, 0.06f, 20)
                    .Ev(0.02f, "AnimDash", "start")
                    .Ev(0.48f, "AnimDash", "end"));
    v.push_back(Gait("crouch_walk", 1.2f, 18, 30, 10, 40, 0.01f, 10, 0.3f));
    {
        Pose air = Stand();
        for (int s : {1, -1})
            Leg(air, s, -30, 60, 10), Arm(air, s, -30, 40, 30);
        air.hips.y = 0.05f;
        Pose prep = Crouched();
        prep.hips.y = -0.15f;
        Clip c{"jump", 0.8f, false, {}, {}};
        // The airborne pose is held from 0.35 s to the end, and fall begins with the same pose, so
        // the Player's change from Jump to Fall joins matching poses.
        c.Key(0, Stand()).Key(0.12f, prep).Key(0.35f, air).Key(0.8f, air);
        v.push_back(c);
        Pose fall = air;
        for (int s : {1, -1})
            Arm(fall, s, -10, 20, 20);
        Clip f{"fall", 0.6f, true, {}, {}};
        f.Key(0, air).Key(0.3f, fall).Key(0.6f, air);
        v.push_back(f);
    }
    {
        Clip c{"crouch", 0.3f, false, {}, {}};
        c.Key(0, Stand()).Key(0.3f, Crouched());
        v.push_back(c);
        v.push_back(Hold("crouch_idle", 2.0f, Crouched()));
        Clip u{"stand_up", 0.4f, false, {}, {}};
        u.Key(0, Crouched()).Key(0.4f, Stand());
        v.push_back(u);
    }
    // Seats and beds: the "start" event when the body is over the seat, "end" when settled.
    {
        Clip c{"sit", 1.0f, false, {}, {}};
        c.Key(0, Stand()).Key(0.6f, Seated(0)).Key(1.0f, Seated(0));
        c.Ev(0.1f, "AnimationSit", "start").Ev(0.9f, "AnimationSit", "end");
        v.push_back(c);
        Clip plain{"sit_down", 1.0f, false, {}, {}};
        plain.Key(0, Stand()).Key(0.6f, Seated(0)).Key(1.0f, Seated(0));
        v.push_back(plain);
        v.push_back(Hold("sit_idle_0", 3.0f, Seated(0)));
        v.push_back(Hold("sit_idle_1", 3.0f, Seated(1)));
        Clip b{"bed", 1.4f, false, {}, {}};
        b.Key(0, Stand()).Key(0.5f, Seated(0)).Key(1.2f, Lying()).Key(1.4f, Lying());
        b.Ev(0.1f, "AnimationBed", "start").Ev(1.3f, "AnimationBed", "end");
        v.push_back(b);
        v.push_back(Hold("bed_idle", 4.0f, Lying()));
    }
    // Social gestures.
    {
        Pose bow = Bow();
        v.push_back(Gesture("greet", 1.6f, bow).Ev(0.55f, "OhayouAnimation"));
        Pose w1 = Wave(-1, 5), w2 = Wave(-1, 5);
        // The right forearm stands at y = 70 in both poses; adding 35 here makes it wave 70, 105,
        // 70 during the hold.
        w2["RightLowerArm"].y += 35;
        v.push_back(Gesture("byebye", 1.8f, w1, &w2).Ev(0.6f, "ByeByeAnimation"));
        Pose kiss = Wave(-1, 10);
        kiss["RightUpperArm"] = {-60, 0, 40};
        kiss["RightLowerArm"] = {0, 120, 0};
        v.push_back(Gesture("lover_bye", 2.0f, kiss, &w1).Ev(0.7f, "ByeByeAnimation"));
        Pose beckon = ArmsForward(60, 20), beckon2 = beckon;
        Arm(beckon, 1, 2, 74, 12);
        Arm(beckon2, 1, 2, 74, 12);
        beckon2["RightLowerArm"].y += 60;
        v.push_back(Gesture("followme", 1.4f, beckon, &beckon2).Ev(0.6f, "FollowMeAnimation"));
        Pose stop = Stand();
        Arm(stop, -1, -80, 0, 80, -90);
        v.push_back(Gesture("stop", 1.2f, stop).Ev(0.45f, "StopAnimation"));
        Pose lean = Stand();
        lean["Spine"] = {12, 0, 0};
        lean["Head"] = {15, 0, 0};
        for (int s : {1, -1})
            Arm(lean, s, -25, 65, 60);
        v.push_back(
            Gesture("kiss", 2.4f, lean).Ev(0.4f, "AnimKiss", "start").Ev(2.2f, "AnimKiss", "end"));
        Pose thanks = ArmsForward(75, 90);
        thanks["Head"] = {8, 0, 8};
        v.push_back(Gesture("gift_thanks", 1.8f, thanks, &bow).Ev(1.2f, "GotGiftAnimation"));
        Pose give = ArmsForward(45, 25);
        v.push_back(Hold("hold_front", 2.0f, ArmsForward(65, 60)));
        v.push_back(Gesture("present", 1.6f, give)
                        .Ev(0.3f, "PresentAnimation", "start")
                        .Ev(1.2f, "PresentAnimation", "end"));
        Pose call = Stand();
        Arm(call, -1, -30, 60, 140, 20);
        v.push_back(Gesture("phone_call", 2.0f, call).Ev(0.8f, "CallAnimation"));
        Pose heart = Stand();
        for (int s : {1, -1})
            Arm(heart, s, -45, 75, 110, 30);
        heart["Chest"] = {-6, 0, 0};
        heart["Head"] = {-8, 0, 0};
        v.push_back(Gesture("dokidoki", 2.0f, heart)
                        .Ev(0.05f, "AnimationDokidoki", "start")
                        .Ev(1.9f, "AnimationDokidoki", "end"));
    }
    // Talk loops, each ending with the event that picks the next talk gesture.
    for (int t = 0; t < 4; ++t) {
        Clip c{"talk_" + std::to_string(t), 2.4f, true, {}, {}};
        Pose a = Stand(), b = Stand();
        const int s = t % 2 ? 1 : -1;
        Arm(b, s, -30 - 10.0f * float(t), 70, 60 + 10.0f * float(t));
        b["Head"] = {5, float(s) * 8, float(t) * 2};
        if (t >= 2) Arm(b, -s, -20, 72, 50);
        // The event comes 0.1 s before the loop wraps, when the body is almost back in the
        // standing pose, so a switch to another talk clip starts from a similar pose.
        c.Key(0, a).Key(0.6f, b).Key(1.4f, a).Key(1.9f, b).Key(2.4f, a).Ev(2.3f, "TalkAnim");
        v.push_back(c);
    }
    {
        Pose cry = Stand();
        for (int s : {1, -1})
            Arm(cry, s, -60, 75, 140, 20);
        cry["Head"] = {25, 0, 0};
        cry["Chest"] = {10, 0, 0};
        Pose sob = cry;
        sob["Chest"] = {16, 0, 0};
        sob.hips.y = -0.01f;
        Clip c{"cry", 1.6f, true, {}, {}};
        c.Key(0, cry).Key(0.4f, sob).Key(0.8f, cry).Key(1.2f, sob).Key(1.6f, cry);
        v.push_back(c);
    }
    {
        Pose out = Stand();
        Arm(out, -1, -50, 70, 70);
        Pose ear = Stand();
        Arm(ear, -1, -25, 55, 150, 25);
        ear["Head"] = {0, 0, -8};
        Clip c{"phone", 4.0f, false, {}, {}};
        c.Key(0, Stand()).Key(0.4f, out).Key(1.0f, ear).Key(3.4f, ear).Key(4.0f, Stand());
        c.Ev(0.4f, "PhoneAppearAnimation").Ev(3.0f, "AnimationPhone");
        v.push_back(c);
    }
    // Photo poses picked by "CameraNo".
    for (int n = 0; n < 7; ++n) {
        Pose p = Stand();
        switch (n) {
            case 0:
                Arm(p, -1, -70, 10, 120, -40);
                break;  // peace sign by the face
            case 1:
                for (int s : {1, -1})
                    Arm(p, s, -20, 20, 30);
                break;  // arms wide
            case 2:
                Arm(p, 1, 0, 60, 110, 40), Arm(p, -1, 0, 60, 110, -40);
                p["Chest"] = {0, 10, 0};
                break;  // hands on hips
            case 3:
                Arm(p, -1, -160, 40, 10);
                break;  // one arm up
            case 4:
                for (int s : {1, -1})
                    Arm(p, s, -60, 70, 140, 30);
                p["Head"] = {0, 0, 12};
                break;  // cute
            case 5:
                Arm(p, -1, -80, 10, 0, -20);
                Leg(p, 1, -30, 60);
                break;  // pointing
            default:
                for (int s : {1, -1})
                    Arm(p, s, -150, 30, 60);
                break;  // both arms up
        }
        v.push_back(Hold("camera_pose_" + std::to_string(n), 3.0f, p));
    }
    // Strikes: the "start" event when the blow lands, "end" when the swing is over.
    {
        Pose up = Stand(), hit = Stand();
        Arm(up, -1, -150, 20, 60, 20);
        up["Chest"] = {-5, -20, 0};
        Arm(hit, -1, -40, 60, 10);
        hit["Chest"] = {20, 25, 0};
        Leg(hit, -1, -25, 25);
        auto strike = [&](const std::string& name, float dur, Pose a, Pose b, float at, float end) {
            // Needs dur * 0.3 < at < dur * 0.8, or the key times would not rise. For slash the
            // keys fall at 0, 0.27, 0.35, 0.72 and 0.9 s: wind-up, blow, follow-through held, back
            // to standing. The start event shares its time with the blow, so moving the blow moves
            // the event too.
            Clip c{name, dur, false, {}, {}};
            c.Key(0, Stand()).Key(dur * 0.3f, a).Key(at, b).Key(dur * 0.8f, b).Key(dur, Stand());
            c.Ev(at, "AttackAnimation", "start").Ev(end, "AttackAnimation", "end");
            return c;
        };
        v.push_back(strike("slash", 0.9f, up, hit, 0.35f, 0.6f));
        Pose side = Stand(), across = Stand();
        Arm(side, -1, -60, 10, 30, 60);
        side["Chest"] = {0, -35, 0};
        Arm(across, -1, -80, 10, 10, -50);
        across["Chest"] = {0, 35, 0};
        v.push_back(strike("swing", 0.9f, side, across, 0.4f, 0.6f));
        Pose back = Stand(), thrust = Stand();
        Arm(back, -1, 30, 70, 100);
        Arm(thrust, -1, -85, 5, 0);
        thrust["Chest"] = {10, 20, 0};
        Leg(thrust, -1, -35, 30);
        v.push_back(strike("stab", 0.8f, back, thrust, 0.3f, 0.5f));
        Pose high = Stand(), low = Stand();
        for (int s : {1, -1})
            Arm(high, s, -170, 10, 20), Arm(low, s, -50, 40, 0);
        low["Spine"] = {25, 0, 0};
        v.push_back(strike("overhead", 1.1f, high, low, 0.5f, 0.75f));
        // Punch and kick: one strike clip serves teachers, staff and fights (AttackAnimation),
        // the unarmed pair sends the limb that hits.
        Pose guard = Stand(), jab = Stand();
        for (int s : {1, -1})
            Arm(guard, s, -50, 70, 120);
        // Copied after guard's arms are set, so the left hand stays up and only the right arm and
        // the chest move in the jab.
        jab = guard;
        Arm(jab, -1, -88, 5, 5);
        jab["Chest"] = {0, 25, 0};
        v.push_back(strike("punch", 0.7f, guard, jab, 0.3f, 0.45f).Ev(0.1f, "AnimAttackStart"));
        v.push_back(Hold("guard", 1.2f, guard));
        Clip pk{"punch_pk", 0.7f, false, {}, {}};
        pk.Key(0, Stand())
            .Key(0.2f, guard)
            .Key(0.3f, jab)
            .Key(0.7f, Stand())
            .Ev(0.3f, "AnimationAttackPK", "RightHand");
        v.push_back(pk);
        Pose kick = guard;
        Leg(kick, -1, -95, 10, 20);
        kick["Spine"] = {-10, 0, 0};
        Clip kk{"kick_pk", 0.9f, false, {}, {}};
        kk.Key(0, Stand())
            .Key(0.2f, guard)
            .Key(0.4f, kick)
            .Key(0.9f, Stand())
            .Ev(0.4f, "AnimationAttackPK", "RightFoot");
        v.push_back(kk);
        Clip karate = strike("karate_strike", 0.8f, guard, jab, 0.35f, 0.5f);
        v.push_back(karate);
        Pose lunge = Stand();
        for (int s : {1, -1})
            Leg(lunge, s, s > 0 ? -60 : 40, 40), Arm(lunge, s, -40, 40, 20);
        lunge["Spine"] = {35, 0, 0};
        lunge.hips = {0, -0.12f, 0.1f};
        Clip t{"tackle", 0.9f, false, {}, {}};
        t.Key(0, Stand()).Key(0.4f, lunge).Key(0.9f, Stand()).Ev(0.4f, "TackleAnimation");
        v.push_back(t);
        Pose block = Stand();
        for (int s : {1, -1})
            Arm(block, s, -165, 15, 10);
        block.hips.y = 0.08f;
        v.push_back(strike("basket_block", 0.9f, Crouched(), block, 0.45f, 0.6f));
    }
    // Items.
    {
        Pose reach = Crouched();
        Arm(reach, -1, -60, 75, 10);
        Clip c{"pick_up", 1.0f, false, {}, {}};
        c.Key(0, Stand()).Key(0.35f, reach).Key(0.9f, Stand()).Key(1.0f, Stand());
        c.Ev(0.35f, "AnimPickUp", "start").Ev(0.9f, "AnimPickUp", "end");
        v.push_back(c);
        Pose wind = Stand(), release = Stand();
        for (int s : {1, -1})
            Arm(wind, s, 20, 50, 80), Arm(release, s, -100, 20, 10);
        wind["Spine"] = {-10, 0, 0};
        release["Spine"] = {20, 0, 0};
        Clip n{"nageru", 0.9f, false, {}, {}};
        n.Key(0, ArmsForward(50, 40)).Key(0.3f, wind).Key(0.5f, release).Key(0.9f, Stand());
        n.Ev(0.3f, "AnimNageru", "start").Ev(0.5f, "AnimNageru", "end");
        v.push_back(n);
        auto toss = [&](const std::string& name, const char* fn, float at, Pose a, Pose b) {
            Clip t{name, 1.0f, false, {}, {}};
            // Needs 0.2 < at < 1.0 for the key times to rise. The wind-up comes 0.2 s before the
            // release: throw_ball has keys at 0, 0.25, 0.45 and 1.0 s and its event at 0.45.
            t.Key(0, Stand()).Key(at - 0.2f, a).Key(at, b).Key(1.0f, Stand()).Ev(at, fn);
            return t;
        };
        Pose over = Stand(), out = Stand();
        Arm(over, -1, -160, 20, 90);
        Arm(out, -1, -100, 10, 5);
        v.push_back(toss("throw_ball", "ThrowAnimation", 0.45f, over, out));
        Pose chest = ArmsForward(60, 110), shoot = Stand();
        for (int s : {1, -1})
            Arm(shoot, s, -150, 20, 10);
        shoot.hips.y = 0.06f;
        v.push_back(toss("basket_throw", "BasketThrowAnimation", 0.5f, chest, shoot));
        Pose back = Stand(), kick = Stand();
        Leg(back, -1, 40, 60);
        Leg(kick, -1, -70, 5);
        v.push_back(toss("soccer_kick", "SoccerAnimation", 0.35f, back, kick));
        Pose pushP = ArmsForward(60, 20);
        pushP["Spine"] = {20, 0, 0};
        Clip p = Gait("push", 1.2f, 20, 35, 0, 20, 0.01f, 20);
        // Keeps the legs of the gait but fixes the arms forward in each key. The reference binding
        // is needed, as a copy would leave the stored poses unchanged.
        for (auto& [t, k] : p.keys)
            for (int s : {1, -1})
                Arm(k, s, -70, 60, 20);
        v.push_back(p);
        Pose sip = Stand();
        Arm(sip, -1, -50, 65, 150, 20);
        sip["Head"] = {-20, 0, 0};
        v.push_back(Gesture("drink", 2.0f, sip)
                        .Ev(0.3f, "AnimDrink", "start")
                        .Ev(1.7f, "AnimDrink", "end"));
        Pose dig0 = Stand(), dig1 = Stand();
        for (int s : {1, -1})
            Arm(dig0, s, -40, 50, 40), Arm(dig1, s, -60, 70, 10);
        dig1["Spine"] = {35, 0, 0};
        v.push_back(toss("dig", "ShovelAnimation", 0.8f, dig0, dig1));
        Pose mop0 = ArmsForward(70, 30), mop1 = mop0;
        mop0["Chest"] = {15, -25, 0};
        mop1["Chest"] = {15, 25, 0};
        Clip m{"mop", 1.6f, false, {}, {}};
        m.Key(0, mop0).Key(0.8f, mop1).Key(1.6f, mop0).Ev(0.8f, "MopAnimation");
        v.push_back(m);
        Pose cast = Stand();
        for (int s : {1, -1})
            Arm(cast, s, -120, 20, 20);
        v.push_back(Gesture("magic", 1.2f, cast).Ev(0.5f, "AnimMagic", "start"));
        // The gun: aim poses blended by "angle", the shot clip with its window.
        for (auto [name, yaw] :
             {std::pair{"gun_aim_l", -60.0f}, {"gun_aim", 0.0f}, {"gun_aim_r", 60.0f}}) {
            // The three clips differ only in the chest yaw. In the Player's GunAim blend they
            // stand at angle -90, 0 and 90, so at an angle of 90 the chest itself is turned by 60.
            Pose aim = Stand();
            for (int s : {1, -1})
                Arm(aim, s, -88, 5, s > 0 ? 40 : 0);
            aim["Chest"] = {0, yaw, 0};
            v.push_back(Hold(name, 2.0f, aim));
        }
        Pose recoil = Stand();
        for (int s : {1, -1})
            Arm(recoil, s, -100, 5, s > 0 ? 40 : 10);
        Clip gf{"gun_fire", 0.5f, false, {}, {}};
        Pose aim = Stand();
        for (int s : {1, -1})
            Arm(aim, s, -88, 5, s > 0 ? 40 : 0);
        gf.Key(0, aim)
            .Key(0.1f, recoil)
            .Key(0.5f, aim)
            .Ev(0.05f, "GunAnimation", "start")
            .Ev(0.35f, "GunAnimation", "end");
        v.push_back(gf);
        Clip ps{"police_shoot", 1.0f, false, {}, {}};
        ps.Key(0, Stand()).Key(0.4f, aim).Key(0.6f, recoil).Key(1.0f, aim);
        ps.Ev(0.2f, "AnimAttackStart").Ev(0.55f, "AnimAttack");
        v.push_back(ps);
        Pose ride = Seated(0);
        for (int s : {1, -1})
            Arm(ride, s, -70, 40, 20), Leg(ride, s, -70, 80);
        ride.hips.y = -0.2f;
        v.push_back(Hold("bike_ride", 1.0f, ride));
    }
    // Death, water, the teacher at a body, clubs.
    {
        Pose fallen = Lying();
        // The opposite turn to Lying. The dead clip holds this same pose, so Die passes into dead
        // without a visible change.
        fallen["Hips"] = {90, 0, 0};
        fallen.hips = {0, -0.78f, -0.2f};
        for (int s : {1, -1})
            Arm(fallen, s, 10, 40, 20);
        Pose knees = Crouched();
        knees["Spine"] = {30, 0, 0};
        Clip d{"die", 1.2f, false, {}, {}};
        d.Key(0, Stand()).Key(0.4f, knees).Key(1.0f, fallen).Key(1.2f, fallen);
        v.push_back(d);
        v.push_back(Hold("dead", 4.0f, fallen));
        Pose swimA = Lying(), swimB = Lying();
        swimA["Hips"] = {80, 0, 0};
        swimB["Hips"] = {80, 0, 0};
        swimA.hips = swimB.hips = {0, -0.6f, 0};
        Arm(swimA, 1, -170, 10, 10), Arm(swimA, -1, 0, 80, 10);
        Arm(swimB, 1, 0, 80, 10), Arm(swimB, -1, -170, 10, 10);
        Leg(swimA, 1, -15, 10), Leg(swimA, -1, 15, 10);
        Leg(swimB, 1, 15, 10), Leg(swimB, -1, -15, 10);
        Clip s{"swim", 1.4f, true, {}, {}};
        s.Key(0, swimA).Key(0.7f, swimB).Key(1.4f, swimA);
        v.push_back(s);
        Pose tread = Stand();
        for (int k : {1, -1})
            Arm(tread, k, -30, 30, 30);
        tread.hips.y = -0.5f;
        v.push_back(Hold("swim_idle", 1.6f, tread));
        Pose look = Crouched();
        look["Head"] = {30, 0, 0};
        v.push_back(Hold("shitai_look", 3.0f, look, false));
        const char* clubs[] = {"club_music",   "club_art",       "club_garden", "club_computer",
                               "club_science", "club_athletics", "club_volley"};
        // The index i picks the name and also drives the variation and the special cases below, so
        // the order of the list matters. For i = 2 the right arm goes between swing -70, elbow 76
        // and swing -60, elbow 96.
        for (int i = 0; i < 7; ++i) {
            Pose a = Stand(), b = Stand();
            Arm(a, -1, -50 - 10.0f * float(i), 60, 60 + 8.0f * float(i));
            Arm(b, -1, -40 - 10.0f * float(i), 62, 80 + 8.0f * float(i));
            if (i == 5)
                for (int s : {1, -1})
                    Arm(a, s, -170, 10, 0), Arm(b, s, -170, 30, 0);
            if (i == 3) a = b = Seated(0);
            if (i != 3) Arm(a, 1, -40, 65, 50), Arm(b, 1, -45, 65, 55);
            Clip c{clubs[i], 2.0f, true, {}, {}};
            c.Key(0, a).Key(1.0f, b).Key(2.0f, a).Ev(1.0f, "ClubAnimation");
            v.push_back(c);
        }
    }
}

Gltf WriteClips(const Rig& rig, std::vector<Clip>& clips, std::vector<ClipInfo>& out) {
    Gltf g;
    const WrittenRig w = WriteRig(g, rig);
    g.SetSceneRoots({w.root});
    // The rig must have a bone named Hips: its index is used directly for the translation track,
    // without the check that other bones get.
    const int hips = rig.Find("Hips");
    for (Clip& c : clips) {
        std::vector<float> times;
        for (auto& [t, p] : c.keys)
            times.push_back(t);
        const int input = g.AddScalars(times);
        Json samplers = Json::array(), channels = Json::array();
        // Collects the bones named in any key, because a pose may leave out bones that another key
        // of the same clip turns. The map also puts them in name order, which keeps the track
        // order the same from run to run.
        std::map<std::string, bool> bones;
        for (auto& [t, p] : c.keys)
            for (auto& [b, e] : p.rot)
                bones[b] = true;
        for (auto& [bone, used] : bones) {
            const int node = rig.Find(bone);
            // A bone name unknown to the rig is dropped without a message, so a misspelt name in a
            // pose shows only as a joint that does not move.
            if (node < 0) continue;
            // Keys that do not mention the bone get a zero rotation, keeping one value per key. In
            // bed only the Lying keys name Hips, so its track reads 0, 0, -90, -90 degrees about
            // X.
            std::vector<glm::quat> q;
            for (auto& [t, p] : c.keys)
                q.push_back(Q(p.rot.contains(bone) ? p.rot.at(bone) : glm::vec3(0)));
            samplers.push_back(
                Json{{"input", input}, {"output", g.AddQuats(q)}, {"interpolation", "LINEAR"}});
            channels.push_back(
                Json{{"sampler", samplers.size() - 1},
                     {"target", {{"node", w.nodes[std::size_t(node)]}, {"path", "rotation"}}}});
        }
        // A glTF translation track replaces the node's own value, so the rest position is added to
        // the offset. The track is written for every clip, which returns the hips to rest after a
        // clip that moved them.
        std::vector<glm::vec3> tr;
        for (auto& [t, p] : c.keys)
            tr.push_back(rig.Local(hips) + p.hips);
        samplers.push_back(Json{
            {"input", input}, {"output", g.AddVec3(tr, false, 0)}, {"interpolation", "LINEAR"}});
        channels.push_back(
            Json{{"sampler", samplers.size() - 1},
                 {"target", {{"node", w.nodes[std::size_t(hips)]}, {"path", "translation"}}}});
        Json events = Json::array();
        for (const ClipEvent& e : c.events) {
            Json ev{{"time", e.time}, {"function", e.function}};
            if (!e.text.empty()) ev["string"] = e.text;
            events.push_back(ev);
        }
        g.AddAnimation(Json{{"name", c.name},
                            {"samplers", samplers},
                            {"channels", channels},
                            {"extras", {{"loop", c.loop}, {"events", events}}}});
        out.push_back({c.name, c.duration, c.loop, c.events});
    }
    return g;
}

Pose CatStand() {
    // The zeros put these bones into the clips' tracks, as in Stand, and the later line for Tail1
    // overrides its zero. Legs are left out, so only the walking and running clips, which set
    // them, have leg tracks.
    Pose p;
    for (const char* b : {"Spine", "Chest", "Neck", "Head", "Tail1", "Tail2", "Tail3"})
        p[b] = {0, 0, 0};
    p["Tail1"] = {-30, 0, 0};
    return p;
}

}  // namespace

Gltf BuildHumanClips(std::vector<ClipInfo>& out) {
    std::vector<Clip> clips;
    AddHumanClips(clips);
    return WriteClips(HumanRig(), clips, out);
}

Gltf BuildCatClips(std::vector<ClipInfo>& out) {
    std::vector<Clip> clips;
    auto legs = [](Pose& p, float a) {
        p["LeftFrontLeg"] = {a, 0, 0};
        p["RightBackLeg"] = {a, 0, 0};
        p["RightFrontLeg"] = {-a, 0, 0};
        p["LeftBackLeg"] = {-a, 0, 0};
    };
    {
        Pose a = CatStand(), b = CatStand();
        b["Tail2"] = {0, 25, 0};
        b["Tail3"] = {0, 20, 0};
        Clip c{"cat_idle", 2.0f, true, {}, {}};
        c.Key(0, a).Key(1.0f, b).Key(2.0f, a);
        clips.push_back(c);
    }
    for (auto [name, dur, amp] : {std::tuple{"cat_walk", 0.8f, 25.0f}, {"cat_run", 0.4f, 45.0f}}) {
        Clip c{name, dur, true, {}, {}};
        // Three keys, legs at amp, -amp, amp, so the last equals the first and the loop closes.
        // cat_walk has keys at 0, 0.4 and 0.8 s, and the hips rise by 0.01 in the middle.
        for (int k = 0; k <= 2; ++k) {
            Pose p = CatStand();
            legs(p, k == 1 ? -amp : amp);
            p.hips.y = k == 1 ? 0.01f : 0.0f;
            c.Key(dur * float(k) / 2.0f, p);
        }
        clips.push_back(c);
    }
    {
        Pose sit = CatStand();
        sit["Hips"] = {-35, 0, 0};
        sit["Chest"] = {10, 0, 0};
        sit.hips = {0, -0.06f, 0};
        clips.push_back(Hold("cat_sit", 3.0f, sit));
        Pose meow = CatStand();
        meow["Head"] = {-30, 0, 0};
        Clip n{"cat_naku", 1.0f, false, {}, {}};
        n.Key(0, CatStand()).Key(0.4f, meow).Key(1.0f, CatStand());
        clips.push_back(n);
    }
    return WriteClips(CatRig(), clips, out);
}

}  // namespace chargen
