#pragma once

namespace vornet {

// Whether the police have discovered a crime, which halts the spawner. The police are not in
// the game yet; until they are, this flag is where they will report a discovery (and where
// tests set one). The police manager replaces it with its own state.
struct PoliceSeam {
    static bool discovered;
    static void ResetForProcessStart() { discovered = false; }
};

}  // namespace vornet
