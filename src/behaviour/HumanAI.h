#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet {

// The senses' process-wide field: the bodies lying in the world.
struct HumanAIState {
    int DeadCount = 0;
};

// The senses of a student, teacher, police officer or member of staff: the distance to the
// player, whether the owner sees the player, whether it sees a body, and the process-wide
// count of bodies lying in the world. A plain object its owner holds, not a component.
//
// Use: `Cal(transform())` first thing every frame, then `IsLockPlayer(head, eyes)` and
// `IsLockShitai(head, eyes)`. Owners far from the player may look less often:
// `IsSenseFrame(frameCount, slot)` says whether this frame is the owner's turn.
class HumanAI {
  public:
    static constexpr int kNotABody = 127;
    static constexpr float kFieldOfView = 45.0f;  // half angle of the sight cone, degrees
    static constexpr float kSweepSeconds = 0.6f;

    int ShitaiNo = 0;
    glm::vec3 ShitaiPos{0.0f};
    float LookCount = 0.0f;
    bool bLookFlag = false;
    float PlayerDistance = 0.0f;
    eng::Handle<eng::GameObject> ShitaiObj;
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static HumanAIState processWide;
    static inline int& DeadCount = processWide.DeadCount;

    static void ResetDeadCount() { DeadCount = 0; }
    static void AddDeadCount() { ++DeadCount; }
    static void SubDeadCount() { DeadCount = DeadCount > 0 ? DeadCount - 1 : 0; }

    // Measures PlayerDistance from `trans` (the owner's root) when the player exists.
    void Cal(const eng::Transform& trans);
    // The owner sees the player: near enough, inside the 45 degree cone around the head's
    // forward, and the one ray on the player mask reaches the player's look collider first.
    bool IsLockPlayer(const eng::Transform& headtrans, float EyeDistance);
    void SetShitaiInfo(eng::GameObject* obj);
    // The sweeping gaze for bodies; costs nothing while no body lies in the world.
    bool IsLockShitai(const eng::Transform& HeadT, float EyeDistance);

    // Time-slicing for owners far from the player: within kSenseNear every frame, within
    // kSenseFar every 4th, beyond every 8th frame, `slot` (any number, e.g. the character's
    // index) spreading owners over the frames.
    static constexpr float kSenseNear = 30.0f, kSenseFar = 60.0f;
    bool IsSenseFrame(std::int64_t frameCount, int slot) const;

    // Writes the fields under their names (owners call it from their own Inspect).
    void Inspect(eng::Inspector& in) const;

  private:
    glm::vec3 PlayerHead(eng::GameObject& player);
    eng::Handle<eng::GameObject> headOf_;  // the player whose head is cached
    eng::Handle<eng::GameObject> head_;
};

}  // namespace vornet
