#pragma once
#include <optional>
#include <string>

#include "src/core/VornetSaveData.h"

namespace vornet {

// The save slots' process-wide field: the current record, none before the first Init.
struct SaveManagerState {
    std::optional<VornetSaveData> m_data{};
};

// The save slots ("data" + slot number in the settings store) and the record being played.
struct SaveManager {
    static constexpr int kSlots = 10;  // the slot screen offers 0..9

    // The current record; none before the first Init.
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static SaveManagerState processWide;
    static inline std::optional<VornetSaveData>& m_data = processWide.m_data;

    // A fresh current record with the values of a new game.
    static void Init();
    static bool IsGameFile(int no);
    // Reads slot `no` and makes it the current record with FileNo = no. On failure (no such
    // slot, not JSON, a value of the wrong type) logs why and keeps the current record.
    static bool Load(int no);
    // Stores the current record in slot `no` (sets its FileNo first). False, with a log line,
    // when the store did not keep it (a read-only or unusable store, a full disk).
    static bool Save(int no);
    // Stores the current record in the slot named by its FileNo.
    static bool OnGameSave();
    static bool RemoveGameFile(int no);
    static void SetTimeData();

    static std::string SlotKey(int no) { return "data" + std::to_string(no); }
    // The default place of character i (row i mod 15 of the table of start places).
    static Vector3Sim DefaultStudentPos(int i);
    static QuaternionSim DefaultStudentRot(int i);

  private:
    static bool Write(int no);
};

}  // namespace vornet
