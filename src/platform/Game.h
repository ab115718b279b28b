#pragma once
#include <filesystem>

namespace eng {
class Engine;
}

namespace vornet {

class Console;

// What the game's registration code gets to know about this run.
struct AppContext {
    eng::Engine& engine;
    std::filesystem::path dataDir;
    bool headless = true;
    Console* console = nullptr;  // null when no script or REPL drives the run
};

}  // namespace vornet
