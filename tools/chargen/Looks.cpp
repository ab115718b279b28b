/*
 * Holds the wardrobe, hairstyles and hair colours of the characters as plain data built on each
 * call. Small helpers turn short argument lists into outfits, and AllBodies groups these by kind
 * and derives file names from list positions. Hairstyles for women come from a family and variant
 * scheme, those for men from edits to default entries. Position acts as identity throughout, so
 * inserting or reordering entries changes names and which entries the later index-based tweaks
 * hit.
 */
#include "tools/chargen/Looks.h"

#include <cstdio>

namespace chargen {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with no gamma conversion. 0xc8202c gives 200, 32, 44,
// or about 0.78, 0.13, 0.17.
glm::vec3 C(int rgb) {
    return glm::vec3(float((rgb >> 16) & 255), float((rgb >> 8) & 255), float(rgb & 255)) / 255.0f;
}

// Pads the number to two digits, so "Body_F" with 3 becomes "Body_F03". A result longer than 31
// characters would be cut off.
std::string Name(const char* prefix, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
    return buf;
}

// Starts from the Outfit defaults, so fields not listed here, such as cap and skin, keep them. The
// three colours are packed 0xRRGGBB values. Skirt length is set even when the bottom is not a
// skirt.
Outfit F(Top t, Bottom b, int top, int bottom, int accent, bool longSleeves = true,
         float skirt = 0.30f, bool longSocks = false) {
    Outfit o;
    o.gender = 0;
    o.top = t;
    o.bottom = b;
    o.topColour = C(top);
    o.bottomColour = C(bottom);
    o.accent = C(accent);
    o.longSleeves = longSleeves;
    o.skirtLength = skirt;
    o.longSocks = longSocks;
    return o;
}

// Reuses F and then overwrites the gender, so a change to F's shared fields or default arguments
// reaches male outfits too.
Outfit M(Top t, Bottom b, int top, int bottom, int accent, bool longSleeves = true) {
    Outfit o = F(t, b, top, bottom, accent, longSleeves);
    o.gender = 1;
    return o;
}

}  // namespace

// The index in each list becomes the number in the file name, so append new outfits at the end to
// keep existing names stable.
std::vector<BodyList> AllBodies() {
    using T = Top;
    using B = Bottom;
    std::vector<Outfit> female = {
        F(T::Sailor, B::Skirt, 0xf4f4f0, 0x1f2a4a, 0xc8202c, false),        // 0 summer sailor
        F(T::Sailor, B::Skirt, 0x1f2a4a, 0x1f2a4a, 0xc8202c, true),         // 1 winter sailor
        F(T::Blazer, B::Skirt, 0x24315e, 0x6b6f7c, 0xc8202c),               // 2 navy blazer
        F(T::Blazer, B::Skirt, 0x6b4a32, 0xd8c7a0, 0x2a6e3f),               // 3 brown blazer
        F(T::Vest, B::Skirt, 0xd9c79a, 0x24315e, 0x24315e, false),          // 4 sweater vest
        F(T::Cardigan, B::Skirt, 0xf2a7bd, 0x6b6f7c, 0xc8202c),             // 5 pink cardigan
        F(T::Polo, B::Skirt, 0xf7f7f7, 0x2f8f4e, 0x2f8f4e, false, 0.22f),   // 6 football / tennis
        F(T::TShirt, B::Shorts, 0xf7f7f7, 0x24315e, 0xc8202c, false),       // 7 gym kit
        F(T::Jersey, B::Trousers, 0xc8303a, 0xc8303a, 0xf7f7f7),            // 8 track suit
        F(T::Polo, B::Skirt, 0xf6d23a, 0x2a58b8, 0x2a58b8, false, 0.2f),    // 9 cheerleader
        F(T::Kimono, B::Skirt, 0xe86a8f, 0xe86a8f, 0xf6d23a, true, 0.62f),  // 10 yukata
        F(T::Swim, B::Swim, 0x1d2a55, 0x1d2a55, 0xf7f7f7, false),           // 11 school swimsuit
        F(T::Gi, B::Trousers, 0xf7f7f2, 0xf7f7f2, 0x111111),                // 12 karate gi
        F(T::Jersey, B::Shorts, 0x202020, 0x202020, 0xb01e2e, true),        // 13 ninja
        F(T::Dress, B::Skirt, 0x8ec9ee, 0x8ec9ee, 0xf7f7f7, false, 0.4f),   // 14 summer dress
        F(T::Coat, B::Skirt, 0xb8322f, 0x3b3b48, 0xf2e6c8, true, 0.3f, true),      // 15 winter coat
        F(T::Frills, B::Skirt, 0xff7fb6, 0xffffff, 0x7f4fd8, false, 0.24f, true),  // 16 idol
        F(T::Hoodie, B::Trousers, 0x7fa07a, 0x3a4f78, 0xf7f7f7),  // 17 casual hoodie
        F(T::LabCoat, B::Skirt, 0xf4f6f8, 0x4a4f5a, 0x3a7bd5),    // 18 lab coat
    };
    // These two indices are the winter sailor and the navy blazer in the list above, and must
    // follow them if that list is reordered.
    female[1].longSocks = true;
    female[2].longSocks = true;
    std::vector<Outfit> male = {
        M(T::Gakuran, B::Trousers, 0x15161d, 0x15161d, 0xd4af37),       // 0 gakuran
        M(T::Blazer, B::Trousers, 0x24315e, 0x6b6f7c, 0xc8202c),        // 1 navy blazer
        M(T::Shirt, B::Trousers, 0xf7f7f7, 0x5b5f6c, 0x24315e, false),  // 2 summer shirt
        M(T::Vest, B::Trousers, 0xd9c79a, 0x3b3f4c, 0x24315e, false),   // 3 sweater vest
        M(T::Polo, B::Shorts, 0x2a58b8, 0xf7f7f7, 0xf7f7f7, false),     // 4 football / tennis
        M(T::TShirt, B::Shorts, 0xf7f7f7, 0x24315e, 0x24315e, false),   // 5 gym kit
        M(T::Jersey, B::Trousers, 0x2a58b8, 0x2a58b8, 0xf7f7f7),        // 6 track suit
        M(T::Hoodie, B::Trousers, 0xe0e0e0, 0x3a4f78, 0x333333),        // 7 casual
        M(T::Swim, B::Swim, 0x1d2a55, 0x1d2a55, 0xf7f7f7, false),       // 8 swim trunks
    };
    std::vector<Outfit> sensei = {M(T::Suit, B::Trousers, 0x4a4f5a, 0x3a3f48, 0x8a1c2c)};
    // The cap is not a parameter of the helper, so this outfit is a separate variable that is
    // changed before it goes into its list.
    Outfit police = M(T::Police, B::Trousers, 0x1f3f8a, 0x1a2440, 0xd4af37);
    police.cap = true;
    // Staff by role: librarian, nurse, store clerk, hair stylist, drug-store clerk, coffee-shop
    // clerk, director, sukeban, bancho, yakuza, student council.
    std::vector<Outfit> npc = {
        F(T::Cardigan, B::Skirt, 0x6a8a6a, 0x3b3b48, 0xf7f7f7, true, 0.5f),
        F(T::LabCoat, B::Skirt, 0xffffff, 0xf2a7bd, 0xf2a7bd, true, 0.35f),
        M(T::Apron, B::Trousers, 0x3f9f5f, 0x3a3f48, 0xf7f7f7),
        F(T::Apron, B::Trousers, 0x202020, 0x202020, 0xd4af37),
        F(T::Apron, B::Skirt, 0x4fa0d8, 0x3b3b48, 0xf7f7f7, true, 0.4f),
        F(T::Apron, B::Skirt, 0x7a4a2a, 0x202020, 0xf2e6c8, false, 0.4f),
        M(T::Suit, B::Trousers, 0x202028, 0x202028, 0xd4af37),
        F(T::Sailor, B::Skirt, 0x202028, 0x202028, 0xd4202c, true, 0.62f),
        M(T::Gakuran, B::Trousers, 0x1a1a22, 0x1a1a22, 0xb01e2e),
        M(T::Suit, B::Trousers, 0xf7f7f7, 0xf7f7f7, 0x111111),
        F(T::Blazer, B::Skirt, 0x1a1a22, 0x1a1a22, 0xd4af37),
    };
    // Club leaders by club: swimming, football, volley, computer, basket, tennis, music,
    // athletics, science, karate, art, garden.
    std::vector<Outfit> leader = {
        M(T::Swim, B::Swim, 0x1d2a55, 0x1d2a55, 0xf7f7f7, false),
        M(T::Polo, B::Shorts, 0xc8202c, 0xf7f7f7, 0xf7f7f7, false),
        F(T::TShirt, B::Shorts, 0xf6a53a, 0x202020, 0x202020, false),
        M(T::Hoodie, B::Trousers, 0x303848, 0x3a3f48, 0x40c0ff),
        M(T::TShirt, B::Shorts, 0xe06a20, 0xe06a20, 0xf7f7f7, false),
        F(T::Polo, B::Skirt, 0xf7f7f7, 0xf7f7f7, 0x2f8f4e, false, 0.2f),
        F(T::Blazer, B::Skirt, 0x5a2a6a, 0x202028, 0xd4af37),
        M(T::Jersey, B::Shorts, 0x2f8f4e, 0x202020, 0xf7f7f7, false),
        M(T::LabCoat, B::Trousers, 0xf4f6f8, 0x4a4f5a, 0x3a7bd5),
        M(T::Gi, B::Trousers, 0xf7f7f2, 0xf7f7f2, 0x111111),
        F(T::Apron, B::Skirt, 0x6a7fb0, 0x3b3b48, 0xe8c040, true, 0.4f),
        F(T::Apron, B::Trousers, 0x8a6a3a, 0x4a5a3a, 0x5a9a3a),
    };
    // The lists are copied here, so later edits must go through out; changing female or npc after
    // this line would have no effect on the result.
    std::vector<BodyList> out = {{"Female", female},   {"Male", male}, {"Sensei", sensei},
                                 {"Police", {police}}, {"Npc", npc},   {"ClubLeader", leader}};
    // Runs parallel to out: entry l names the bodies of list l. A new list needs a prefix at the
    // same position, or the loop reads past this array. For example, list 4 with body 2 becomes
    // "Npc_02".
    const char* prefix[] = {"Body_F", "Body_M", "Sensei_", "Police_", "Npc_", "ClubLeader_"};
    for (std::size_t l = 0; l < out.size(); ++l)
        for (std::size_t i = 0; i < out[l].bodies.size(); ++i)
            out[l].bodies[i].file = Name(prefix[l], int(i));
    // A few staff with darker or paler skin, so the town is not one face.
    out[4].bodies[2].skin = C(0xc89070);
    // List 4 is Npc, so this is the yakuza and the line before it the store clerk.
    out[4].bodies[9].skin = C(0xe8c0a0);
    // List 5 is ClubLeader, so this is the basket leader.
    out[5].bodies[4].skin = C(0xa8704a);
    return out;
}

std::vector<HairStyle> FemaleHair() {
    std::vector<HairStyle> h;
    // Ten families, four variants each: length and details vary within a family.
    for (int i = 0; i < 40; ++i) {
        HairStyle s;
        // The index splits into family and variant: 31 gives family 7 and variant 3, a long
        // ponytail with split bangs, volume 1.12 and a bun. Changing the number of variants means
        // changing both divisors and the loop limit together.
        const int fam = i / 4, v = i % 4;
        // Odd variants split the bangs and each step adds 0.04 volume. Families that set neither
        // length nor details from v differ only through these two lines.
        s.bangsSplit = v % 2 == 1;
        s.volume = 1.0f + 0.04f * float(v);
        switch (fam) {
            case 0:
                // Lengths run 0.05, 0.10, 0.15, 0.20 across the four variants.
                s.length = 0.05f + 0.05f * float(v);
                break;  // bob
            case 1:
                // Starts well beyond the longest bob and runs 0.35, 0.43, 0.51, 0.59.
                s.length = 0.35f + 0.08f * float(v);
                break;  // long straight
            case 2:
                s.tails = 1, s.length = 0.05f;
                break;  // ponytail
            case 3:
                s.tails = 2, s.length = 0.02f;
                break;  // twin tails
            case 4:
                s.bun = true;
                break;  // bun
            case 5:
                s.length = 0.18f, s.sideLocks = true;
                break;  // shoulder
            case 6:
                // Only the last two variants, indices 26 and 27, get side locks.
                s.length = 0.0f, s.sideLocks = v >= 2;
                break;  // short
            case 7:
                s.tails = 1, s.length = 0.25f, s.bun = v == 3;
                break;  // long ponytail
            case 8:
                s.tails = 2, s.length = 0.3f;
                break;  // long twin tails
            default:
                // Reached by family 9, indices 36 to 39. The fixed volume replaces the per-variant
                // one, so it has to be assigned after it.
                s.length = 0.5f, s.sideLocks = true, s.volume = 1.12f;
                break;  // very long
        }
        h.push_back(s);
    }
    return h;
}

// All eight start as default styles and each line changes only what differs; entry 0 is left as
// the plain default. Entries 1 and 5 are both spiky and differ in volume.
std::vector<HairStyle> MaleHair() {
    std::vector<HairStyle> h(8);
    h[1].spiky = true;
    h[2].bangsSplit = true;
    h[3].volume = 1.1f;
    h[4].length = 0.06f;
    h[5].spiky = true, h[5].volume = 1.12f;
    h[6].volume = 0.94f;  // close crop
    h[7].length = 0.12f, h[7].tails = 1;
    return h;
}

// Fifteen colours as 0 to 1 RGB. Anything that refers to a colour by index depends on this order,
// so add new ones at the end.
std::vector<glm::vec3> HairColours() {
    return {C(0x1c1a1e), C(0x4a2e1e), C(0x7a4a2a), C(0xb07a3a), C(0xe8c870),
            C(0xe8e0d0), C(0x9a9aa8), C(0xc03030), C(0xf08aa8), C(0x8a5ad0),
            C(0x3a6ad8), C(0x40b0c0), C(0x4aa04a), C(0xf0a030), C(0x2a2a4a)};
}

}  // namespace chargen
