#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "src/core/StudentData.h"
#include "src/core/VornetSaveData.h"

namespace vornet {

class PositionMgr;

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

}  // namespace world_record
}  // namespace vornet
