/*
 * Holds the one process-wide population state and builds the fresh save record inside it.
 * Population() hands out that instance by reference, so a change made through it is seen by each
 * other user. InitRecord takes the home flags from the game mode, so GameMode has to be set before
 * it runs.
 */
#include "src/day/PopulationLink.h"

#include "engine/core/Math.h"

namespace vornet {
namespace {

PopulationLink gPopulation;

struct DefaultPlace {
    float x, y, z;
    double qx, qy, qz, qw;
};
// Single-precision values as the record stores them (0.6800004 is the float just above 0.68).
constexpr DefaultPlace kDefaultPlaces[15] = {
    {40.6f, 0.6800004f, -183.38f, 0, 0, 0, 0},    {-145.56f, 0.6800004f, -182.79f, 0, 0, 0, 0},
    {-16.66f, 6.21f, 108.76f, 0, 180, 0, 0},      {51.6f, 6.28f, 89.3f, 0, -90, 0, 0},
    {-134.75f, 0.6800004f, 89.62f, 0, 90, 0, 0},  {42.85f, 0.6800004f, -183.38f, 0, 0, 0, 0},
    {38.24f, 0.6800004f, -183.38f, 0, 0, 0, 0},   {-143.47f, 0.6800004f, -182.79f, 0, 0, 0, 0},
    {-147.76f, 0.6800004f, -182.79f, 0, 0, 0, 0}, {-14.4f, 6.21f, 108.76f, 0, 180, 0, 0},
    {-18.47f, 6.21f, 108.76f, 0, 180, 0, 0},      {51.6f, 6.28f, 91.32f, 0, -90, 0, 0},
    {51.6f, 6.28f, 87.59f, 0, -90, 0, 0},         {-134.75f, 0.6800004f, 87.49f, 0, 90, 0, 0},
    {-134.75f, 0.6800004f, 91.82f, 0, 90, 0, 0},
};

}  // namespace

PopulationLink& Population() {
    return gPopulation;
}

glm::vec3 DefaultPlacePosition(int i) {
    // The second modulo keeps a negative index in range: -1 % 15 is -1, plus 15 gives 14, the last
    // place, while 15 itself wraps to 0.
    const DefaultPlace& p = kDefaultPlaces[((i % 15) + 15) % 15];
    return {p.x, p.y, p.z};
}

glm::quat DefaultPlaceRotation(int i) {
    const DefaultPlace& p = kDefaultPlaces[((i % 15) + 15) % 15];
    return eng::math::QuatFromRaw(p.qx, p.qy, p.qz, p.qw);
}

void PopulationLink::InitRecord() {
    record = PopulationRecord{};
    // Runs over all 128 slots, not just the 107 characters, so the places repeat: slot 16 shares
    // entry 1.
    for (int i = 0; i < kCharacterSlots; ++i) {
        record.bStudentHomeFlag[i] = story();
        record.StudentWeapon[i] = 1;
        record.StudentPos[i] = DefaultPlacePosition(i);
        record.StudentRot[i] = DefaultPlaceRotation(i);
    }
}

void PopulationLink::ResetForProcessStart() {
    *this = PopulationLink{};
}

}  // namespace vornet
