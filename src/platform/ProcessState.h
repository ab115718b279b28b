#pragma once

namespace vornet {

// The one owner of the game's process-wide values. Each owner class keeps its values in one
// plain struct with their start values (`SaveDataState`, `VariableMgrState`, ...), defined
// once in the owner's .cpp next to a `ProcessState` entry that puts it back to `{}`; the class
// reads its fields through accessors under their own names (`SaveData::GenderNo`), so code
// reads as if they were plain static fields.
//
// ResetForProcessStart() runs every entry linked into the program, then the engine's own
// (the log; the asset folders are configuration and stay): every test fixture calls it before
// and after its cases, and nothing else.
class ProcessState {
  public:
    using Reset = void (*)();
    // Adds `reset` to the entries (at static initialisation, before main).
    explicit ProcessState(Reset reset) noexcept;
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

  private:
    friend void ResetForProcessStart();
    Reset reset_;
    ProcessState* next_;
};

// Every process-wide value of the game, and the engine's log and resources, back to its start.
void ResetForProcessStart();

}  // namespace vornet
