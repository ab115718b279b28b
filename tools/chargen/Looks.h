#pragma once
// The tables of every look the generator makes: bodies (costumes of each character kind), hair
// styles, hair colours and accessories. The numbers are the game's appearance numbers.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace chargen {

enum class Top {
    Sailor,
    Blazer,
    Gakuran,
    Shirt,
    Vest,
    Cardigan,
    Polo,
    TShirt,
    Jersey,
    Swim,
    Gi,
    Suit,
    Police,
    Coat,
    Dress,
    Apron,
    Hoodie,
    LabCoat,
    Kimono,
    Frills
};
enum class Bottom { Skirt, Trousers, Shorts, Swim };

struct Outfit {
    std::string file;  // file stem, also the root node's name
    int gender = 0;    // 0 female build, 1 male build
    Top top = Top::Shirt;
    Bottom bottom = Bottom::Skirt;
    glm::vec3 topColour{1}, bottomColour{0.2f}, accent{0.8f, 0.1f, 0.1f}, shoes{0.15f};
    bool longSleeves = true;
    float skirtLength = 0.30f;
    bool longSocks = false;
    glm::vec3 socks{0.95f};
    glm::vec3 skin{1.0f, 0.86f, 0.74f};
    bool cap = false;  // a cap modelled into the body (police)
};

struct BodyList {
    std::string folder;  // under Model/
    std::vector<Outfit> bodies;
};

// Model/Female (costumes 0..18), Model/Male (0..8), Model/Sensei, Model/Police, Model/Npc
// (by staff role), Model/ClubLeader (by club).
std::vector<BodyList> AllBodies();

struct HairStyle {
    float length = 0.0f;  // back hair below the head, metres (0: short)
    int tails = 0;        // 0 none, 1 ponytail, 2 twin tails
    bool bun = false;
    bool bangsSplit = false;
    bool sideLocks = false;
    float volume = 1.0f;
    bool spiky = false;
};
std::vector<HairStyle> FemaleHair();   // 40
std::vector<HairStyle> MaleHair();     // 8
std::vector<glm::vec3> HairColours();  // 15

}  // namespace chargen
