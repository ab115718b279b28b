/*
 * Holds the process-wide callbacks through which scene objects are reached, and empties them
 * together. They start out empty, and calling an empty std::function throws, so a caller has to
 * test one first.
 */
#include "src/core/WorldHooks.h"

namespace vornet {

std::function<void(eng::GameObject&, int)> WorldHooks::playSe;
std::function<void(eng::GameObject&)> WorldHooks::stopMusic;
std::function<void(eng::GameObject&)> WorldHooks::restartSpawner;
std::function<void(eng::GameObject&)> WorldHooks::restartFadein;
std::function<void(eng::GameObject&)> WorldHooks::resetStudent;
std::function<void(eng::GameObject&)> WorldHooks::sendStudentToClub;
std::function<void(eng::GameObject&)> WorldHooks::resetTeacher;
std::function<std::optional<WorldHooks::StudentSave>(eng::GameObject&)> WorldHooks::readStudent;
std::function<std::optional<int>(eng::GameObject&)> WorldHooks::readTeacher;
std::function<std::optional<int>(eng::GameObject&)> WorldHooks::readBody;

// Assigning nullptr also destroys whatever a callback captured. A hook added to the struct needs
// its line here too, or it would outlive the reset.
void WorldHooks::ResetForProcessStart() {
    playSe = nullptr;
    stopMusic = nullptr;
    restartSpawner = nullptr;
    restartFadein = nullptr;
    resetStudent = nullptr;
    sendStudentToClub = nullptr;
    resetTeacher = nullptr;
    readStudent = nullptr;
    readTeacher = nullptr;
    readBody = nullptr;
}

}  // namespace vornet
