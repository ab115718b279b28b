/*
 * Offers one call per effect, each tied to a PoolIndex that selects an entry of `pools_`. The
 * calls end in the private `Spawn`, which makes sure the pools exist before it takes an object, so
 * a request made ahead of Start works too.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vornet {

// Pooled visual effects of the world: blood (only with the blood option on), the police shot,
// ice magic, melee hit volumes and floating text.
class EffectMgr : public eng::Component {
  public:
    // The effect templates, by template name.
    std::string BloodDead = "BloodDead", BloodPool = "BloodPool", BloodSlash = "BloodSlash",
                BloodFire = "BloodFire", MagmaShot = "MagmaShot", IceStrike = "IceStrike",
                BlowCollision = "BlowCollision", TextEff = "TextEff";

    // The four blood calls return null while the blood option is off, and a null from the pool is
    // passed on as well.
    eng::GameObject* OnBloodDead(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnBloodPool(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnBloodSlash(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnBloodFire(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnMagmaShot(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnIceStrike(glm::vec3 position, glm::quat rotation);
    eng::GameObject* OnBlowCollision(const std::string& str, eng::Transform& trans, float pow);
    eng::GameObject* OnTextEffect(const std::string& str, glm::vec3 position, float r, float g,
                                  float b);

    // Indexes `pools_`, the table in EnsurePools and the names in Inspect. A new entry goes before
    // kPoolCount and into both lists at the same position.
    enum PoolIndex {
        kBloodDead,
        kBloodPool,
        kBloodSlash,
        kBloodFire,
        kMagmaShot,
        kIceStrike,
        kBlowCollision,
        kTextEff,
        kPoolCount
    };
    // Until EnsurePools has run, this is a default-constructed pool without a template.
    const eng::ObjectPool& pool(PoolIndex i) const { return pools_[i]; }

    void Start() override { EnsurePools(); }
    void Inspect(eng::Inspector& in) const override;

  private:
    void EnsurePools();
    eng::GameObject* Spawn(PoolIndex i, glm::vec3 position, glm::quat rotation);
    eng::GameObject* Blood(PoolIndex i, glm::vec3 position, glm::quat rotation);

    bool made_ = false;
    eng::ObjectPool pools_[kPoolCount];
};

}  // namespace vornet
