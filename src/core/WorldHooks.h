#pragma once
#include <functional>
#include <optional>

namespace eng {
class GameObject;
}

namespace vornet {

// Where the registry and Global reach into components that other parts of the game own (the
// music manager, the spawner, the scheduler, students, teachers and bodies). Each part installs
// its hooks when it registers; a hook that is not installed, or an object without the expected
// component, makes the call a no-op. Every hook gets the scene object the call is about.
struct WorldHooks {
    // "BgmManager": play interface sound `no` / stop the music.
    static std::function<void(eng::GameObject& bgmManager, int no)> playSe;
    static std::function<void(eng::GameObject& bgmManager)> stopMusic;
    // "StudentMgr": restart the spawner's pacing (its InitFlag).
    static std::function<void(eng::GameObject& studentMgr)> restartSpawner;
    // "GameMgr": enable and restart the fade-in overlay (its Fadein).
    static std::function<void(eng::GameObject& gameMgr)> restartFadein;
    // An "Enemy" object: if it has a GirlAI, reset its flags and animation (and, for club
    // time, warp it to its club place).
    static std::function<void(eng::GameObject& student)> resetStudent;
    static std::function<void(eng::GameObject& student)> sendStudentToClub;
    // A "Sensei" object: if it has a SenseiAI, reset its flags and animation.
    static std::function<void(eng::GameObject& teacher)> resetTeacher;

    // Saving the world: the index (and held weapon) of a student's GirlAI, the index of a
    // teacher's SenseiAI, the number of a body's DollObj; none when the object has no such
    // component.
    struct StudentSave {
        int index = 0;
        int weapon = 0;
    };
    static std::function<std::optional<StudentSave>(eng::GameObject& student)> readStudent;
    static std::function<std::optional<int>(eng::GameObject& teacher)> readTeacher;
    static std::function<std::optional<int>(eng::GameObject& body)> readBody;

    static void ResetForProcessStart();
};

}  // namespace vornet
