/*
 * Hands out effect objects from a set of pools, one per template, built together at Start or on
 * the first request. Blood requests pass an option check before they reach Spawn; the others go
 * there directly. The melee and text calls then set up a component on the spawned object, and the
 * caller receives that object or null.
 */
#include "src/effects/EffectMgr.h"

#include "engine/core/Core.h"
#include "src/core/EditCanvas.h"
#include "src/effects/BlowVolume.h"
#include "src/effects/TextEffect.h"

namespace vornet {

// `made_` lets Start and every Spawn call this while only the first call builds, so a changed
// template name must be in place before then.
void EffectMgr::EnsurePools() {
    if (made_) return;
    made_ = true;
    // Rows must follow the order of PoolIndex, because the row number becomes the pool index: row
    // 4, MagmaShot with 16, fills `pools_[kMagmaShot]`.
    const std::pair<const std::string*, int> table[kPoolCount] = {
        {&BloodDead, 8},  {&BloodPool, 8}, {&BloodSlash, 8},    {&BloodFire, 8},
        {&MagmaShot, 16}, {&IceStrike, 8}, {&BlowCollision, 8}, {&TextEff, 24}};
    for (int i = 0; i < kPoolCount; ++i)
        pools_[i] = eng::ObjectPool(scene(), *table[i].first, table[i].second,
                                    eng::PoolOptions{2, true, -1});
}

eng::GameObject* EffectMgr::Spawn(PoolIndex i, glm::vec3 position, glm::quat rotation) {
    EnsurePools();
    return pools_[i].Spawn(position, rotation);
}

// The option is checked before Spawn, so with blood off no pool object is taken and the caller
// gets null.
eng::GameObject* EffectMgr::Blood(PoolIndex i, glm::vec3 position, glm::quat rotation) {
    if (!EditCanvas::Blood) return nullptr;
    return Spawn(i, position, rotation);
}

eng::GameObject* EffectMgr::OnBloodDead(glm::vec3 p, glm::quat r) {
    return Blood(kBloodDead, p, r);
}
eng::GameObject* EffectMgr::OnBloodPool(glm::vec3 p, glm::quat r) {
    return Blood(kBloodPool, p, r);
}
eng::GameObject* EffectMgr::OnBloodSlash(glm::vec3 p, glm::quat r) {
    return Blood(kBloodSlash, p, r);
}
eng::GameObject* EffectMgr::OnBloodFire(glm::vec3 p, glm::quat r) {
    return Blood(kBloodFire, p, r);
}
eng::GameObject* EffectMgr::OnMagmaShot(glm::vec3 p, glm::quat r) {
    return Spawn(kMagmaShot, p, r);
}
eng::GameObject* EffectMgr::OnIceStrike(glm::vec3 p, glm::quat r) {
    return Spawn(kIceStrike, p, r);
}

eng::GameObject* EffectMgr::OnBlowCollision(const std::string& str, eng::Transform& trans,
                                            float pow) {
    eng::GameObject* g = Spawn(kBlowCollision, trans.position(), trans.rotation());
    if (!g) return nullptr;
    // BlowVolume does not derive from Component, so it is found by casting each component in turn.
    // The first match is set up and ends the search.
    for (auto& c : g->components())
        if (auto* blow = dynamic_cast<BlowVolume*>(c.get())) {
            blow->SetUp(trans, str, pow);
            return g;
        }
    eng::log::Warn("EffectMgr: template '{}' has no hit volume to set up", BlowCollision);
    return g;
}

eng::GameObject* EffectMgr::OnTextEffect(const std::string& str, glm::vec3 position, float r,
                                         float g, float b) {
    // glm takes w first, so this quaternion means no rotation.
    eng::GameObject* obj = Spawn(kTextEff, position, glm::quat(1, 0, 0, 0));
    if (!obj) return nullptr;
    if (auto* t = obj->GetComponent<TextEffect>())
        t->SetText(str, r, g, b);
    else
        eng::log::Warn("EffectMgr: template '{}' has no TextEffect", TextEff);
    return obj;
}

void EffectMgr::Inspect(eng::Inspector& in) const {
    // Paired with the pools by index, so these labels must also keep the order of PoolIndex.
    const char* names[kPoolCount] = {"BloodDead", "BloodPool", "BloodSlash",    "BloodFire",
                                     "MagmaShot", "IceStrike", "BlowCollision", "TextEff"};
    eng::Inspector::Json sizes = eng::Inspector::Json::object(),
                         used = eng::Inspector::Json::object();
    for (int i = 0; i < kPoolCount; ++i) {
        sizes[names[i]] = pools_[i].size();
        used[names[i]] = pools_[i].inUse();
    }
    in.Field("poolSize", sizes);
    in.Field("inUse", used);
}

}  // namespace vornet
