#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "src/core/StudentData.h"
#include "src/core/VornetSaveData.h"

namespace vornet {

class PositionMgr;

}  // namespace vornet

namespace eng {
class Component;
}  // namespace eng

namespace vornet {

// What the population reads of the registry and the save record, in one place.
namespace world_record {

// The current save record; none before the world has made one.
VornetSaveData* Current();
// The character data of entry `index` (0..127); none for an empty entry or another index.
const Student::StudentData* Data(int index);
// The places of the running world ("PositionMgr" found by the registry).
PositionMgr* Places();
// The saved place of character `index`; none when the record holds none or a broken one.
bool SavedPlace(int index, glm::vec3& position, glm::quat& rotation);
bool InRange(int index);

// Character `index` dies where `who` stands: the record marks it killed, a body of its gender
// is left in its place and the character's object is removed.
void Kill(eng::Component& who, int index, int genderNo);
// A character leaving the scene alive may be brought back by the spawner; a killed one stays
// counted as present for the rest of the visit, as its body is here.
void Leave(int index, bool dead);

}  // namespace world_record
}  // namespace vornet
