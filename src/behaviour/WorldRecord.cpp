/*
 * Joins the character registry, the save record and the running scene for code that handles one
 * character by index. The lookups return null or false when something is absent, so callers can
 * ask before a record or world exists. Kill marks the record and swaps the character for a body;
 * Leave uses that mark to decide whether the spawner may create the character again.
 */
#include "src/behaviour/WorldRecord.h"

#include "engine/core/Core.h"
#include "src/behaviour/KilledBody.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/world/PositionMgr.h"

namespace vornet {

namespace world_record {

bool InRange(int index) {
    // The registry and the save arrays have their own sizes, and an index must fit both.
    return index >= 0 && index < VariableMgr::kEntries && index < kSaveEntries;
}

VornetSaveData* Current() {
    return SaveManager::m_data ? &*SaveManager::m_data : nullptr;
}

const Student::StudentData* Data(int index) {
    if (!InRange(index)) return nullptr;
    const auto& d = VariableMgr::StudentDataList[std::size_t(index)];
    return d ? &*d : nullptr;
}

PositionMgr* Places() {
    eng::GameObject* g = VariableMgr::posmgr.get();
    return g ? g->GetComponent<PositionMgr>() : nullptr;
}

bool SavedPlace(int index, glm::vec3& position, glm::quat& rotation) {
    const VornetSaveData* r = Current();
    if (!r || !InRange(index)) return false;
    const auto& p = r->StudentPos[std::size_t(index)];
    if (!p) return false;
    glm::vec3 v = p->ToVector3();
    // The finite test is needed as well, because a NaN compares false against the limit and would
    // pass. On every failure the caller's position and rotation stay untouched.
    if (!eng::math::IsFinite(v) || glm::any(glm::greaterThan(glm::abs(v), glm::vec3(10000.0f)))) {
        eng::log::Warn("save record: the place of character {} is broken; not used", index);
        return false;
    }
    position = v;
    const auto& q = r->StudentRot[std::size_t(index)];
    // A place saved without a rotation gets the identity, w first.
    rotation = q ? q->ToQuaternion() : glm::quat(1, 0, 0, 0);
    return true;
}

void Kill(eng::Component& who, int index, int genderNo) {
    if (VornetSaveData* rec = Current(); rec && InRange(index))
        rec->bKill[std::size_t(index)] = true;
    const eng::Transform& t = who.transform();
    // The body takes its place from the transform, so it is left before the object is destroyed.
    LeaveBody(who.scene(), index, genderNo, t.position(), t.rotation());
    who.scene().Destroy(&who.gameObject());
}

void Leave(int index, bool dead) {
    if (!InRange(index)) return;
    const VornetSaveData* rec = Current();
    if (!dead && !(rec && rec->bKill[std::size_t(index)]))
        VariableMgr::StudentCreateFlag[std::size_t(index)] = false;
}

}  // namespace world_record
}  // namespace vornet
