/*
 * Models low-polygon characters from simple solids, a human dressed according to an Outfit and a
 * cat, and returns each as a glTF document. The builders register materials first, then select a
 * bone and add the shapes that belong to it, moving from bone to bone. Positions are given in the
 * space of the whole figure, with the human's arms stretched out along X. Once the shapes are in,
 * the rig, the skin and the mesh are written, in that order, and the scene roots are set last. The
 * material ids and the selected bone are state that the part functions share through BodyKit.
 */
#include "tools/chargen/Bodies.h"

#include <cmath>

#include "tools/chargen/MeshKit.h"
#include "tools/chargen/Rig.h"
#include "tools/chargen/Skeleton.h"

namespace chargen {
namespace {

constexpr float kDeg = 0.017453293f;

glm::vec4 V4(glm::vec3 c) {
    return glm::vec4(c, 1.0f);
}

// What the part functions pass along: the mesh being built, the human rig and the material ids.
// BuildBody must fill in the ids before it calls Head, Torso or Limbs; until then they are all 0
// and could not be told apart.
struct BodyKit {
    MeshKit kit;
    const Rig& rig = HumanRig();
    int skin = 0, face = 0, top = 0, bottom = 0, accent = 0, shoes = 0, socks = 0, shirt = 0;
    // The choice stays in force until the next call, so a shape added in the wrong place goes to
    // whichever bone was selected last.
    void On(const char* bone) { kit.SetJoint(rig.Find(bone)); }
};

void Head(BodyKit& b, const Outfit& o) {
    b.On("Head");
    const glm::vec3 c(0, 1.485f, 0.005f), r(0.118f, 0.135f, 0.122f);
    b.kit.Ellipsoid(b.skin, c, r, 10, 8);
    // The face patch has radii 1.5% larger than the head, which keeps it just in front of the
    // skin: 0.122 becomes about 0.124 in Z. With equal radii the two surfaces would coincide and
    // flicker.
    b.kit.Ellipsoid(b.face, c, r * 1.015f, 8, 6, -35 * kDeg, 30 * kDeg, -55 * kDeg, 55 * kDeg,
                    true);
    b.kit.Sphere(b.skin, {0.118f, 1.47f, 0.0f}, 0.025f);
    b.kit.Sphere(b.skin, {-0.118f, 1.47f, 0.0f}, 0.025f);
    if (o.cap) {  // the officer's cap belongs to the uniform
        // The crown starts at 1.56, below the top of the head at 1.485 + 0.135 = 1.62, so the head
        // fills it. The cap borrows the trouser, shoe and accent materials and changes colour with
        // them.
        b.kit.Tube(b.bottom, {0, 1.56f, -0.005f}, {0, 1.645f, -0.005f}, 0.128f, 0.138f, 10, 1.0f);
        b.kit.Box(b.shoes, {0, 1.565f, 0.13f}, {0.09f, 0.008f, 0.045f},
                  glm::angleAxis(-10 * kDeg, glm::vec3(1, 0, 0)));
        b.kit.Box(b.accent, {0, 1.60f, 0.133f}, {0.02f, 0.02f, 0.006f});
    }
    b.On("Neck");
    // Both ends are buried, which hides the joins: the chest reaches up to 1.31 and the head down
    // to 1.35, while the neck runs from 1.29 to 1.38.
    b.kit.Tube(b.skin, {0, 1.29f, 0}, {0, 1.38f, 0}, 0.042f, 0.04f, 6);
}

void Torso(BodyKit& b, const Outfit& o) {
    const bool male = o.gender == 1;
    const float sw = male ? 0.17f : 0.15f;
    // Male swimwear leaves the upper body in skin; the top's colour then appears on the hips and
    // the trunks instead.
    const bool maleSwim = male && o.top == Top::Swim;
    const int chestMat = maleSwim ? b.skin : b.top;
    b.On("Chest");
    // The three trunk tubes overlap in height, chest from 1.12, spine 0.97 to 1.13 and hips up to
    // 0.99, so that no gap opens when the bones between them bend.
    b.kit.Tube(chestMat, {0, 1.12f, 0}, {0, 1.31f, 0}, male ? 0.14f : 0.12f, sw - 0.01f, 8, 0.62f);
    b.On("Spine");
    b.kit.Tube(chestMat, {0, 0.97f, 0}, {0, 1.13f, 0}, male ? 0.13f : 0.105f, male ? 0.14f : 0.12f,
               8, 0.66f);
    b.On("Hips");
    // These garments cover the hips as well, so hips and skirt take the top's material and the
    // bottom's colour goes unused there.
    const bool onePiece = o.top == Top::Dress || o.top == Top::Kimono || o.top == Top::Frills;
    const int hipMat = (o.bottom == Bottom::Swim || onePiece) ? b.top : b.bottom;
    b.kit.Tube(hipMat, {0, 0.82f, 0}, {0, 0.99f, 0}, male ? 0.135f : 0.145f, male ? 0.13f : 0.11f,
               8, 0.7f);

    if (o.bottom == Bottom::Skirt) {
        // The hem widens with the length: a skirt of 0.4 ends at height 0.58 with a radius of 0.14
        // + 0.168 = 0.308. Skirts and coat tails are added while Hips is selected, so they follow
        // the pelvis and not the legs.
        const float len = o.skirtLength;
        b.kit.Tube(onePiece ? b.top : b.bottom, {0, 0.98f, 0}, {0, 0.98f - len, 0}, 0.13f,
                   0.14f + len * 0.42f, 10, 0.85f, true, false);
        // The frill hangs 0.03 below the hem and flares wider than the skirt: for a length of 0.4
        // it ends at 0.55 with a radius of 0.37, against 0.308.
        if (o.top == Top::Frills)
            b.kit.Tube(b.accent, {0, 0.86f, 0}, {0, 0.98f - len - 0.03f, 0}, 0.19f,
                       0.17f + len * 0.5f, 10, 0.85f, false, false);
    }
    if (o.top == Top::Coat || o.top == Top::LabCoat)
        b.kit.Tube(b.top, {0, 1.0f, 0}, {0, 0.55f, 0}, 0.15f, 0.22f, 8, 0.8f, true, false);

    // The hips and skirts above left Hips selected, so Chest has to be chosen again for the
    // details on the front and back.
    b.On("Chest");
    switch (o.top) {
        case Top::Sailor: {
            // Picks a collar that contrasts with the top, judging by the red channel alone: red
            // above 0.5 counts as light and takes the bottom's colour, anything else gets the
            // near-white shirt. A strong blue with little red therefore counts as dark.
            const int collar = o.topColour.r > 0.5f ? b.bottom : b.shirt;
            b.kit.Box(collar, {0, 1.26f, -0.075f}, {0.12f, 0.06f, 0.012f},
                      glm::angleAxis(-12 * kDeg, glm::vec3(1, 0, 0)));
            b.kit.Box(collar, {0, 1.27f, 0.072f}, {0.07f, 0.035f, 0.01f});
            b.kit.Box(b.accent, {0, 1.22f, 0.09f}, {0.05f, 0.02f, 0.012f});
            b.kit.Box(b.accent, {0, 1.18f, 0.09f}, {0.018f, 0.035f, 0.01f});
            break;
        }
        case Top::Blazer:
        case Top::Gakuran:
        case Top::Suit:
        case Top::Police:
        case Top::LabCoat: {
            if (o.top != Top::Gakuran)
                b.kit.Box(b.shirt, {0, 1.245f, 0.082f}, {0.045f, 0.06f, 0.01f});
            if (o.top == Top::Gakuran) {
                // Four buttons, each 0.06 lower and 0.004 further back than the one before, to
                // follow the narrowing chest: the last is at height 1.09 and depth 0.078.
                for (int i = 0; i < 4; ++i)
                    b.kit.Box(b.accent, {0, 1.27f - 0.06f * float(i), 0.09f - 0.004f * float(i)},
                              {0.01f, 0.01f, 0.008f});
                b.kit.Tube(b.top, {0, 1.29f, 0}, {0, 1.34f, 0}, 0.055f, 0.05f, 6);
            } else if (male || o.top == Top::Police || o.top == Top::Suit) {
                b.kit.Box(b.accent, {0, 1.20f, 0.092f}, {0.016f, 0.075f, 0.008f});
            } else {
                b.kit.Box(b.accent, {0, 1.25f, 0.094f}, {0.05f, 0.018f, 0.01f});
            }
            if (o.top == Top::Police)
                b.kit.Box(b.accent, {0.07f, 1.24f, 0.085f}, {0.02f, 0.025f, 0.008f});
            break;
        }
        case Top::Polo:
        case Top::TShirt:
        case Top::Jersey:
            b.kit.Box(b.accent, {0, 1.29f, 0.07f}, {0.05f, 0.015f, 0.012f});
            if (o.top == Top::Jersey)
                b.kit.Box(b.accent, {0, 1.18f, 0.088f}, {0.008f, 0.11f, 0.006f});
            break;
        case Top::Gi:
            b.kit.Box(b.shirt, {0.03f, 1.22f, 0.082f}, {0.012f, 0.08f, 0.008f},
                      glm::angleAxis(20 * kDeg, glm::vec3(0, 0, 1)));
            break;
        case Top::Coat:
            b.kit.Tube(b.accent, {0, 1.27f, 0}, {0, 1.34f, 0}, 0.075f, 0.07f, 8);
            break;
        case Top::Hoodie:
            b.kit.Ellipsoid(b.top, {0, 1.31f, -0.09f}, {0.11f, 0.07f, 0.06f}, 6, 4);
            break;
        case Top::Frills:
            b.kit.Box(b.accent, {0, 1.25f, 0.09f}, {0.055f, 0.025f, 0.012f});
            break;
        default:
            break;
    }
    b.On("Hips");
    // A sash of 0.11 for the kimono, a belt of 0.035 for the gi. The radius of 0.148 is just above
    // the hips' largest, 0.145, so the band lies outside the cloth.
    if (o.top == Top::Gi || o.top == Top::Kimono)
        b.kit.Tube(b.accent, {0, 0.95f, 0}, {0, o.top == Top::Kimono ? 1.06f : 0.985f, 0}, 0.148f,
                   0.148f, 8, 0.7f);
    if (o.top == Top::Apron) b.kit.Box(b.accent, {0, 0.92f, 0.105f}, {0.13f, 0.2f, 0.01f});
}

void Limbs(BodyKit& b, const Outfit& o) {
    const bool male = o.gender == 1;
    const float sw = male ? 0.16f : 0.145f;
    const bool bare = o.top == Top::Swim;
    // Limb tubes are open: joint spheres, hands and feet close every end, and the caps would
    // double each tube's triangles.
    const int sleeve = bare ? b.skin : (o.top == Top::Vest ? b.shirt : b.top);
    const int lower = o.longSleeves ? sleeve : b.skin;
    for (int s = 0; s < 2; ++s) {
        // Mirrors the limb across X. Left is +X in this skeleton, and the side name and the sign
        // must change together, or shapes would be bound to the opposite limb.
        const float x = s == 0 ? 1.0f : -1.0f;
        const std::string side = s == 0 ? "Left" : "Right";
        auto on = [&](const char* part) { b.On((side + part).c_str()); };
        on("UpperArm");
        b.kit.Sphere(sleeve, {sw * x, 1.27f, 0}, 0.055f);
        b.kit.Tube(sleeve, {(sw + 0.01f) * x, 1.27f, 0}, {0.29f * x, 1.27f, 0}, 0.05f, 0.045f, 6,
                   1.0f, false, false);
        // The upper arm is split at 0.29: short sleeves end there and the rest, up to the elbow at
        // 0.42, has the lower arm's material. The narrower second tube lets the sleeve's edge
        // stand out.
        b.kit.Tube(lower, {0.29f * x, 1.27f, 0}, {0.42f * x, 1.27f, 0}, 0.043f, 0.04f, 6, 1.0f,
                   false, false);
        on("LowerArm");
        b.kit.Sphere(lower, {0.42f * x, 1.27f, 0}, 0.04f);
        b.kit.Tube(lower, {0.42f * x, 1.27f, 0}, {0.62f * x, 1.27f, 0}, 0.038f, 0.032f, 6, 1.0f,
                   false, false);
        if (o.top == Top::Kimono) b.kit.Box(b.top, {0.45f * x, 1.2f, 0}, {0.07f, 0.08f, 0.02f});
        on("Hand");
        b.kit.Box(b.skin, {0.665f * x, 1.27f, 0}, {0.03f, 0.018f, 0.038f});
        on("Fingers");
        b.kit.Box(b.skin, {0.725f * x, 1.268f, 0}, {0.03f, 0.015f, 0.035f});
        on("Thumb");
        b.kit.Box(b.skin, {0.677f * x, 1.262f, 0.045f}, {0.018f, 0.012f, 0.012f});

        const bool trousers = o.bottom == Bottom::Trousers;
        // Swim bottoms make shorts only for men; on a woman they fall through to the bare leg
        // below. The trunks use the top's material, as the hips do in Torso.
        const bool shorts = o.bottom == Bottom::Shorts || (male && o.bottom == Bottom::Swim);
        on("UpperLeg");
        if (trousers) {
            b.kit.Tube(b.bottom, {0.09f * x, 0.88f, 0}, {0.09f * x, 0.48f, 0}, 0.078f, 0.06f, 6,
                       1.0f, false, false);
        } else if (shorts) {
            const int m = o.bottom == Bottom::Swim ? b.top : b.bottom;
            b.kit.Tube(m, {0.09f * x, 0.88f, 0}, {0.09f * x, 0.70f, 0}, 0.08f, 0.072f, 6, 1.0f,
                       false, false);
            b.kit.Tube(b.skin, {0.09f * x, 0.70f, 0}, {0.09f * x, 0.48f, 0}, 0.066f, 0.058f, 6,
                       1.0f, false, false);
        } else {
            b.kit.Tube(b.skin, {0.09f * x, 0.88f, 0}, {0.09f * x, 0.48f, 0}, 0.072f, 0.056f, 6,
                       1.0f, false, false);
        }
        on("LowerLeg");
        // Trousers win over long socks, and long socks over skin. The sphere at the knee has the
        // shin's material and fills the open ends of the two leg tubes when the knee bends.
        const int shin = trousers ? b.bottom : o.longSocks ? b.socks : b.skin;
        b.kit.Sphere(shin, {0.09f * x, 0.48f, 0}, 0.056f);
        b.kit.Tube(shin, {0.09f * x, 0.48f, 0}, {0.09f * x, 0.16f, 0}, 0.055f, 0.042f, 6, 1.0f,
                   false, false);
        // The last stretch above the foot, 0.16 down to 0.08, shows the sock even when socks are
        // short. Trousers cover it, and swimwear leaves it bare.
        b.kit.Tube(bare ? b.skin : (trousers ? b.bottom : b.socks), {0.09f * x, 0.16f, 0},
                   {0.09f * x, 0.08f, 0}, 0.043f, 0.04f, 6, 1.0f, false, false);
        // Bare feet are the same two boxes as the shoes, drawn in skin.
        const int shoe = bare ? b.skin : b.shoes;
        on("Foot");
        b.kit.Box(shoe, {0.09f * x, 0.045f, 0.025f}, {0.048f, 0.045f, 0.08f});
        on("Toes");
        b.kit.Box(shoe, {0.09f * x, 0.03f, 0.125f}, {0.045f, 0.03f, 0.035f});
    }
}

}  // namespace

Gltf BuildBody(const Outfit& o, const std::vector<std::uint8_t>& facePng) {
    Gltf g;
    // The image goes in first because the Face material below needs its index.
    const int faceTex = g.AddImagePng(facePng, "Face_00");
    BodyKit b;
    b.skin = b.kit.Material({"Skin", V4(o.skin)});
    b.face = b.kit.Material({"Face", V4(o.skin), -1.0f, faceTex});
    b.top = b.kit.Material({"Top", V4(o.topColour)});
    b.bottom = b.kit.Material({"Bottom", V4(o.bottomColour)});
    b.accent = b.kit.Material({"Accent", V4(o.accent)});
    b.shoes = b.kit.Material({"Shoes", V4(o.shoes)});
    b.socks = b.kit.Material({"Socks", V4(o.socks)});
    // The shirt is a fixed near-white and does not depend on the outfit.
    b.shirt = b.kit.Material({"Shirt", V4(glm::vec3(0.96f))});
    Head(b, o);
    Torso(b, o);
    Limbs(b, o);

    // WriteSkin needs the rig as written, so the rig comes first; the mesh node then refers to
    // both skin and mesh by index.
    const WrittenRig rig = WriteRig(g, b.rig);
    const int skin = WriteSkin(g, b.rig, rig);
    // Has to come after the parts have added their shapes and before Write turns the kit into the
    // mesh.
    b.kit.MergeIntoPalette(b.top, "Clothes", g);
    const int mesh = b.kit.Write(g, "Body", true);
    const int meshNode = g.AddNode(Json{{"name", "Body"}, {"mesh", mesh}, {"skin", skin}});
    const int root = g.AddNode(Json{
        {"name", o.file}, {"extras", {{"gender", o.gender}, {"faceMaterial", kFaceMaterial}}}});
    g.AddChild(root, rig.root);
    // A skinned mesh follows its joints, not its node, so glTF wants its node at the scene's
    // top: beside the figure, not under it.
    g.SetSceneRoots({root, meshNode});
    return g;
}

// Follows the same order as BuildBody, without an outfit, a face image or the palette step. Tail
// and legs take their positions from the rig's bones, so they move with changes to CatRig, while
// trunk and head use fixed coordinates that must be kept in line by hand.
Gltf BuildCat() {
    Gltf g;
    const Rig& rig = CatRig();
    MeshKit kit;
    const int fur = kit.Material({"Fur", {0.93f, 0.62f, 0.28f, 1}});
    const int face = kit.Material({"Face", {0.98f, 0.94f, 0.88f, 1}, -1.0f});
    const int dark = kit.Material({"Dark", {0.15f, 0.12f, 0.1f, 1}});
    auto on = [&](const char* bone) { kit.SetJoint(rig.Find(bone)); };
    on("Hips");
    // The two trunk ellipsoids overlap in Z, from -0.02 to 0.03, which keeps the body closed when
    // Hips and Chest turn against each other.
    kit.Ellipsoid(fur, {0, 0.21f, -0.08f}, {0.075f, 0.075f, 0.11f}, 8, 5);
    on("Chest");
    kit.Ellipsoid(fur, {0, 0.22f, 0.08f}, {0.07f, 0.075f, 0.1f}, 8, 5);
    on("Head");
    kit.Ellipsoid(fur, {0, 0.31f, 0.22f}, {0.07f, 0.062f, 0.065f}, 8, 5);
    kit.Ellipsoid(face, {0, 0.295f, 0.265f}, {0.04f, 0.028f, 0.025f}, 6, 4);
    for (int s = -1; s <= 1; s += 2) {
        kit.Tube(fur, {0.04f * float(s), 0.35f, 0.215f}, {0.05f * float(s), 0.4f, 0.21f}, 0.022f,
                 0.002f, 4);
        kit.Sphere(dark, {0.025f * float(s), 0.325f, 0.278f}, 0.009f);
    }
    kit.Sphere(dark, {0, 0.305f, 0.29f}, 0.007f);
    const char* tail[] = {"Tail1", "Tail2", "Tail3"};
    for (int i = 0; i < 3; ++i) {
        on(tail[i]);
        const glm::vec3 a = rig.bones[std::size_t(rig.Find(tail[i]))].pos;
        // A tail piece runs to the next bone; the last has none and gets a fixed tip 0.07 higher
        // and 0.02 further back.
        const glm::vec3 b = i < 2 ? rig.bones[std::size_t(rig.Find(tail[i + 1]))].pos
                                  : a + glm::vec3(0, 0.07f, -0.02f);
        kit.Tube(fur, a, b, 0.018f, 0.015f, 5);
    }
    const char* legs[] = {"LeftFrontLeg", "RightFrontLeg", "LeftBackLeg", "RightBackLeg"};
    const char* paws[] = {"LeftFrontPaw", "RightFrontPaw", "LeftBackPaw", "RightBackPaw"};
    for (int i = 0; i < 4; ++i) {
        on(legs[i]);
        const glm::vec3 a = rig.bones[std::size_t(rig.Find(legs[i]))].pos;
        kit.Tube(fur, a, a - glm::vec3(0, 0.15f, 0), 0.022f, 0.018f, 5);
        on(paws[i]);
        // The paw is placed from the leg's bone, not its own. Its centre is 0.165 below with a
        // radius of 0.02, so it reaches up to 0.145 and covers the end of the leg tube at 0.15.
        kit.Sphere(face, a - glm::vec3(0, 0.165f, -0.01f), 0.02f);
    }
    const WrittenRig w = WriteRig(g, rig);
    const int skin = WriteSkin(g, rig, w);
    const int mesh = kit.Write(g, "Body", true);
    const int meshNode = g.AddNode(Json{{"name", "Body"}, {"mesh", mesh}, {"skin", skin}});
    const int root = g.AddNode(Json{{"name", "Cat_00"}});
    g.AddChild(root, w.root);
    g.SetSceneRoots({root, meshNode});  // a skinned mesh's node at the top, as for the bodies
    return g;
}

}  // namespace chargen
