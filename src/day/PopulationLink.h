#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Object.h"

namespace vornet {

class PositionMgr;

inline constexpr int kCharacterSlots = 128;
inline constexpr int kCharacterCount = 107;  // students 0..100, teachers 101..106

// The fixed data of one character that placement and the spawner read.
struct CharacterInfo {
    bool loaded = false;
    std::string Name;
    int StudentNo = 0;
    int ClubNo = 0;
    int ClubIndex = 0;
    int GenderNo = 0;  // 0 female student, 1 male student, 2 teacher
    int ClassNo = 0;
    int AttendNo = 0;
};

// The part of the current save record that the population reads and writes.
struct PopulationRecord {
    std::array<bool, kCharacterSlots> bStudentHomeFlag{};
    std::array<bool, kCharacterSlots> bKill{};
    std::array<bool, kCharacterSlots> bErasure{};
    std::array<int, kCharacterSlots> StudentWeapon{};
    std::array<int, kCharacterSlots> StudentCostumeFemale{};
    std::array<int, kCharacterSlots> StudentCostumeMale{};
    std::array<glm::vec3, kCharacterSlots> StudentPos{};
    std::array<glm::quat, kCharacterSlots> StudentRot{};
};

// Process-wide state that the spawner and the characters share with the registry, the save
// record and the clock. Until those services are wired in, the world scene fills this itself
// (the roster from the student data, a fresh record for the game mode); once they exist they
// write here, or this becomes a view onto them, and nothing in the population has to change.
struct PopulationLink {
    int GameMode = 0;  // 0 free, 1 story
    int StudentCostumeNo_Female = 0;
    int StudentCostumeNo_Male = 0;
    std::array<CharacterInfo, kCharacterSlots> StudentDataList{};
    std::array<bool, kCharacterSlots> StudentCreateFlag{};
    PopulationRecord record;
    eng::Handle<PositionMgr> posmgr;  // the places of the running world scene
    int hour = -1;                    // hour of the time-of-day clock; -1 while no clock runs
    bool policeDiscovered = false;

    bool story() const { return GameMode != 0; }
    // A fresh record as a new game has it: home flags follow the game mode, everyone holds a
    // bag (weapon 1), nobody is killed, positions are the default places.
    void InitRecord();
    void ResetForProcessStart();
};

PopulationLink& Population();

// Entry i of the fifteen default places that a fresh record gives character i.
glm::vec3 DefaultPlacePosition(int i);
glm::quat DefaultPlaceRotation(int i);

}  // namespace vornet
