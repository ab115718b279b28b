#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/FrameSystem.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

namespace vornet {

// The one way a lower layer of the game reaches components that a higher layer owns (the
// music manager, the spawner, students, teachers, bodies, the school day's fade) or that are
// not in the game yet (the player controller, the senses, the police). It is a system of the
// world scene, so it lives and dies with the world: the world's builder makes it and each
// folder fills its entries while adding its part (`AddAudioToWorld`, `BuildSchoolDay`,
// `BuildWorld`); a later entry replaces an earlier one. An entry nobody filled, a scene
// without the table, or an object without the expected component makes the call a no-op
// ("nothing there", "alive", "not discovered"). Every object hook gets the scene object the
// call is about.
class WorldSeams : public eng::FrameSystem {
  public:
    explicit WorldSeams(eng::Scene&) {}

    // The table of `scene`, made on first use (for builders) / none when it has none.
    static WorldSeams& In(eng::Scene& scene);
    static WorldSeams* Of(eng::Scene& scene);
    // The table of the engine's active scene, if it has one.
    static WorldSeams* Of(eng::Engine& engine);

    // "BgmManager": play interface sound `no` / stop the music.
    std::function<void(eng::GameObject& bgmManager, int no)> playSe;
    std::function<void(eng::GameObject& bgmManager)> stopMusic;
    // "StudentMgr": restart the spawner's pacing (its InitFlag).
    std::function<void(eng::GameObject& studentMgr)> restartSpawner;
    // "GameMgr": enable and restart the fade-in overlay (its Fadein).
    std::function<void(eng::GameObject& gameMgr)> restartFadein;
    // An "Enemy" object: if it has a GirlAI, reset its flags and animation (and, for club
    // time, warp it to its club place).
    std::function<void(eng::GameObject& student)> resetStudent;
    std::function<void(eng::GameObject& student)> sendStudentToClub;
    // A "Sensei" object: if it has a SenseiAI, reset its flags and animation.
    std::function<void(eng::GameObject& teacher)> resetTeacher;

    // Saving the world: the index (and held weapon) of a student's GirlAI, the index of a
    // teacher's SenseiAI, the number of a body's KilledBody; none when the object has no such
    // component.
    struct StudentSave {
        int index = 0;
        int weapon = 0;
    };
    std::function<std::optional<StudentSave>(eng::GameObject& student)> readStudent;
    std::function<std::optional<int>(eng::GameObject& teacher)> readTeacher;
    std::function<std::optional<int>(eng::GameObject& body)> readBody;

    // The player controller: dead or alive; revives a dead player (true when there was one to
    // revive). The senses: reset the count of dead characters seen.
    std::function<bool()> isPlayerDead;
    std::function<bool()> revivePlayer;
    std::function<void()> resetDeadCount;
    bool PlayerDead() const { return isPlayerDead && isPlayerDead(); }
    // The evidence: leave a ragdoll copy of the player's body where it stands, moving with
    // `velocity`, at the player's scale (the player dies, or jumps in the ragdoll hat).
    std::function<void(eng::GameObject& body, glm::vec3 velocity, glm::vec3 scale)>
        spawnPlayerRagdoll;

    // The school day's phase as its number (GameMgr's State: 0 Morning ... 14 Defalut), read by
    // every student each frame; none reads as 14, the night, when nobody has an errand.
    std::function<int()> dayPhase;
    // The school day's money (GameMgr::AddMoney): adds `amount` (negative to pay); false when
    // the money does not suffice. None refuses every payment.
    std::function<bool(int amount)> addMoney;
    bool AddMoney(int amount) const { return addMoney && addMoney(amount); }

    // Whether the police have discovered a crime, which halts the spawner and the day's
    // tasks. The police manager will set it; until it exists, tests do.
    bool policeDiscovered = false;
};

}  // namespace vornet
