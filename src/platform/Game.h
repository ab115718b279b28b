#pragma once
#include <filesystem>

namespace eng {
class Engine;
}

namespace vornet {

class Console;

// What each folder's registration (`Register<Folder>(Game&)` in its Register.cpp) gets to know
// about this run: the engine, the data folder, windowed or not, and the console if one drives it.
struct Game {
    eng::Engine& engine;
    std::filesystem::path dataDir;
    bool headless = true;
    Console* console = nullptr;  // null when no script or REPL drives the run
};

}  // namespace vornet
